#include "shared/ini_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "platform/gbk.h"

namespace lanyu {

namespace {

constexpr int kValueBytes = 1023;  // what one read can return, as with a 1024-byte buffer

QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t')) ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t')) --b;
    return s.mid(a, b - a);
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Everything up to the first line break or NUL: a name or value written into
// a line must stay on that line.
QString oneLine(const QString& s) {
    const qsizetype cut = s.indexOf(QRegularExpression(QStringLiteral("[\r\n\\x{0}]")));
    return cut < 0 ? s : s.left(cut);
}

// The whole text; empty when there is no file, nothing when it is there but
// cannot be read whole.
std::optional<QString> readText(const QString& path) {
    QFile f(path);
    if (path.isEmpty()) return QString();
    if (!f.open(QIODevice::ReadOnly)) {
        if (f.exists()) return std::nullopt;  // there, but not for reading
        return QString();
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return fromGbk(bytes);
}

// The lines of a file, split at CR LF, CR or LF, read a piece at a time: a
// long file costs no more memory than a short one. A last empty line (after
// the last break) is not one. Neither break is ever part of a two-byte GBK
// character, so the bytes split as their text would.
class FileLines {
public:
    explicit FileLines(const QString& path) : file_(path), piece_(kPiece, Qt::Uninitialized) {
        open_ = !path.isEmpty() && file_.open(QIODevice::ReadOnly);
        // Taken for empty, a file that is there but cannot be read would be
        // rewritten with nothing of what it holds.
        if (!open_ && !path.isEmpty() && file_.exists()) failed_ = true;
    }
    // The next line's bytes into line (without its break), or false after the last.
    bool next(QByteArray& line) {
        line.truncate(0);
        bool any = false;
        for (;;) {
            if (pos_ == len_ && !fill()) return any;
            if (afterCr_) {
                afterCr_ = false;
                if (piece_[pos_] == '\n') {
                    ++pos_;
                    continue;
                }
            }
            any = true;
            const char* from = piece_.constData() + pos_;
            const qsizetype n = len_ - pos_;
            qsizetype i = 0;
            while (i < n && from[i] != '\r' && from[i] != '\n') ++i;
            line.append(from, i);
            pos_ += i;
            if (i < n) {
                afterCr_ = from[i] == '\r';
                ++pos_;
                return true;
            }
        }
    }
    // From the first line again.
    void rewind() {
        pos_ = len_ = 0;
        afterCr_ = false;
        if (open_ && !file_.seek(0)) failed_ = true;
    }
    // Whether the file is there but could not be opened, or a read (or a
    // rewind) went wrong: what was read then is not the whole file.
    bool failed() const { return failed_; }

private:
    static constexpr qsizetype kPiece = 32 * 1024;
    bool fill() {
        pos_ = len_ = 0;
        if (!open_) return false;
        if (failed_) return false;
        const qint64 n = file_.read(piece_.data(), piece_.size());
        if (n < 0) failed_ = true;
        if (n <= 0) return false;
        len_ = static_cast<qsizetype>(n);
        return true;
    }
    QFile file_;
    QByteArray piece_;
    bool open_ = false, afterCr_ = false, failed_ = false;
    qsizetype pos_ = 0, len_ = 0;
};

// The lines of a text, split at CR LF, CR or LF, as views into it; a last
// empty line (after the last break) is not one.
std::vector<QStringView> lineViews(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch != u'\r' && ch != u'\n') continue;
        lines.push_back(text.mid(start, i - start));
        if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.push_back(text.mid(start));
    return lines;
}

std::optional<QStringList> readLines(const QString& path) {
    const std::optional<QString> text = readText(path);
    if (!text) return std::nullopt;
    QStringList lines;
    for (QStringView line : lineViews(*text)) lines << line.toString();
    return lines;
}

void writeLines(const QString& path, const QStringList& lines) {
    if (path.isEmpty()) return;
    QByteArray bytes;
    for (const QString& line : lines) bytes += toGbk(line) + "\r\n";
    // Written aside and renamed, so a failed write never leaves half a file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(bytes);
    f.commit();
}

std::optional<QString> sectionName(const QString& line) {
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
}

std::optional<QString> keyName(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    return trimBlanks(line.left(eq));
}

// Lines [begin, end) of the first section of that name; begin is its header.
struct Range { qsizetype begin = -1, end = -1; };

Range findSection(const QStringList& lines, const QString& section) {
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name) continue;
        if (r.begin >= 0) { r.end = i; return r; }
        if (sameName(*name, section)) r.begin = i;
    }
    if (r.begin >= 0) r.end = lines.size();
    return r;
}

qsizetype findKey(const QStringList& lines, Range r, const QString& key) {
    for (qsizetype i = r.begin + 1; i < r.end; ++i) {
        const auto name = keyName(lines[i]);
        if (name && sameName(*name, key)) return i;
    }
    return -1;
}

// The name of a section header line; only such lines are decoded. A line
// starts on a whole character and blanks are single bytes, so its first byte
// after them is a bracket exactly when its text's is.
std::optional<QString> headerName(QByteArrayView line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] != '[') return std::nullopt;
    return sectionName(fromGbk(line));
}

// Cut to whole characters of at most maxBytes GBK bytes.
QString cutToBytes(const QString& s, int maxBytes) {
    int bytes = 0;
    for (int i = 0; i < s.size(); ++i) {
        bytes += gbkCharLength(s, i);
        if (bytes > maxBytes) return s.left(i);
    }
    return s;
}

// The value is read into a buffer of blanks and ends at its NUL, so only the
// blanks in front of it are trimmed: a quoted value keeps its trailing blanks.
QString trimLeadingSpaces(const QString& s) {
    qsizetype a = 0;
    while (a < s.size() && s[a] == u' ') ++a;
    return s.mid(a);
}

}  // namespace

QString IniSection::GetIniKey(const QString& strKey) const {
    const Range r{-1, lines_.size()};
    const qsizetype at = findKey(lines_, r, strKey);
    if (at < 0) return {};
    const QString& line = lines_[at];
    QString value = trimBlanks(line.mid(line.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0])
        value = value.mid(1, value.size() - 2);
    value = cutToBytes(value, kValueBytes);
    value.remove(QChar(0));
    return trimLeadingSpaces(value);
}

IniSection classIniFile::ReadIniSection(const QString& strSection) const {
    IniSection section;
    FileLines in(m_IniPath);
    QByteArray line;
    bool inside = false;
    while (in.next(line)) {
        if (const auto name = headerName(line)) {
            if (inside) break;
            inside = sameName(*name, strSection);
        } else if (inside) {
            section.lines_ << fromGbk(line);
        }
    }
    return section;
}

QString classIniFile::GetIniKey(const QString& strSection, const QString& strKey) const {
    return ReadIniSection(strSection).GetIniKey(strKey);
}

namespace {

void putKey(QStringList& lines, const QString& section, const QString& key, const QString& value) {
    const QString entry = key + u'=' + oneLine(value);
    const Range r = findSection(lines, section);
    if (r.begin < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << u'[' + section + u']' << entry;
    } else if (const qsizetype at = findKey(lines, r, key); at >= 0) {
        lines[at] = entry;
    } else {
        // After the section's last non-empty line, before any blank lines.
        qsizetype pos = r.end;
        while (pos > r.begin + 1 && lines[pos - 1].trimmed().isEmpty()) --pos;
        lines.insert(pos, entry);
    }
}

}  // namespace

void classIniFile::WriteIniKey(const QString& strSection, const QString& strKey,
                               const QString& strValue) const {
    WriteIniKeys(strSection, {{strKey, strValue}});
}

void classIniFile::WriteIniKeys(const QString& strSection, const QList<QPair<QString, QString>>& keys) const {
    if (m_IniPath.isEmpty()) return;
    // Only the section's own lines are taken apart; the others are copied as
    // they are. A new section goes at the end, after a blank line unless the
    // file's last line is one.
    const QString section = oneLine(strSection);
    constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();
    qsizetype begin = kNone, end = kNone;  // the section's lines, counted from 0
    QStringList lines;
    FileLines in(m_IniPath);
    QByteArray line, last;
    qsizetype count = 0;
    for (; in.next(line); ++count) {
        if (const auto name = headerName(line)) {
            if (begin != kNone) {
                end = count;
                break;
            }
            if (sameName(*name, section)) begin = count;
        }
        if (begin != kNone) lines << fromGbk(line);
        std::swap(line, last);
    }
    // A file that cannot be read whole is left as it is.
    if (in.failed()) return;
    if (begin == kNone && count > 0 && !fromGbk(last).trimmed().isEmpty()) lines << QString();
    for (const auto& [key, value] : keys) putKey(lines, section, oneLine(key), value);
    QString text;
    for (const QString& l : lines) text.append(l).append(u"\r\n");

    // Written aside and renamed, so a failed write never leaves half a file.
    QSaveFile f(m_IniPath);
    if (!f.open(QIODevice::WriteOnly)) return;
    in.rewind();
    for (qsizetype i = 0; in.next(line); ++i) {
        if (i == begin) f.write(toGbk(text));
        if (i >= begin && i < end) continue;
        f.write(line);
        f.write("\r\n", 2);
    }
    if (begin == kNone) f.write(toGbk(text));
    if (in.failed()) {
        f.cancelWriting();
        return;
    }
    f.commit();
}

void classIniFile::DelIniKey(const QString& SectionName, const QString& KeyWord) const {
    const std::optional<QStringList> read = readLines(m_IniPath);
    if (!read) return;  // a file that cannot be read is never rewritten
    QStringList lines = *read;
    const Range r = findSection(lines, SectionName);
    if (r.begin < 0) return;
    const qsizetype at = findKey(lines, r, KeyWord);
    if (at < 0) return;
    lines.removeAt(at);
    writeLines(m_IniPath, lines);
}

void classIniFile::DelIniSec(const QString& SectionName) const {
    const std::optional<QStringList> read = readLines(m_IniPath);
    if (!read) return;
    QStringList lines = *read;
    const Range r = findSection(lines, SectionName);
    if (r.begin < 0) return;
    lines.remove(r.begin, r.end - r.begin);
    writeLines(m_IniPath, lines);
}

}  // namespace lanyu
