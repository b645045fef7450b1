#include "shared/ini_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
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

QString readText(const QString& path) {
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return fromGbk(f.readAll());
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The lines of a file's bytes, split at CR LF, CR or LF, one after another;
// a last empty line (after the last break) is not one. Neither break is ever
// part of a two-byte GBK character, so bytes split as their text would.
class ByteLines {
public:
    explicit ByteLines(QByteArrayView bytes) : bytes_(bytes) {}
    // The next line, or false after the last.
    bool next(QByteArrayView& line) {
        const qsizetype n = bytes_.size();
        if (next_ >= n) return false;
        start_ = next_;
        qsizetype i = start_;
        while (i < n && bytes_[i] != '\r' && bytes_[i] != '\n') ++i;
        line = bytes_.sliced(start_, i - start_);
        if (i < n && bytes_[i] == '\r' && i + 1 < n && bytes_[i + 1] == '\n') ++i;
        next_ = std::min(i + 1, n);
        return true;
    }
    // Where the line last returned starts, and where the one after it starts.
    qsizetype start() const { return start_; }
    qsizetype after() const { return next_; }

private:
    QByteArrayView bytes_;
    qsizetype start_ = 0, next_ = 0;
};

// Each line of the bytes written as it is, ended by CR LF.
void copyLines(QSaveFile& f, QByteArrayView bytes) {
    ByteLines lines(bytes);
    QByteArrayView line;
    while (lines.next(line)) {
        f.write(line.data(), line.size());
        f.write("\r\n", 2);
    }
}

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

QStringList readLines(const QString& path) {
    const QString text = readText(path);
    QStringList lines;
    for (QStringView line : lineViews(text)) lines << line.toString();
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

// Where the first section of that name lies in a file's bytes: its header
// line, the line after it and the next section's header (or the end), and
// where the file's last line starts (0 when it has none).
struct ByteSection {
    bool found = false;
    qsizetype header = 0, body = 0, end = 0, lastLine = 0;
};

ByteSection findSectionBytes(QByteArrayView bytes, const QString& section) {
    ByteSection s;
    s.end = bytes.size();
    ByteLines lines(bytes);
    QByteArrayView line;
    while (lines.next(line)) {
        s.lastLine = lines.start();
        const auto name = headerName(line);
        if (!name) continue;
        if (s.found) {
            s.end = lines.start();
            return s;
        }
        if (sameName(*name, section)) {
            s.found = true;
            s.header = lines.start();
            s.body = lines.after();
        }
    }
    return s;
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
    const QByteArray bytes = readBytes(m_IniPath);
    const ByteSection s = findSectionBytes(bytes, strSection);
    if (!s.found) return section;
    ByteLines lines(QByteArrayView(bytes).sliced(s.body, s.end - s.body));
    QByteArrayView line;
    while (lines.next(line)) section.lines_ << fromGbk(line);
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
    // Only the section's own lines are taken apart; a new section goes at the
    // end, after a blank line unless the file's last line is one.
    const QString section = oneLine(strSection);
    const QByteArray bytes = readBytes(m_IniPath);
    const ByteSection s = findSectionBytes(bytes, section);
    const qsizetype begin = s.found ? s.header : bytes.size(), end = s.found ? s.end : bytes.size();
    QStringList lines;
    QByteArrayView raw;
    if (s.found) {
        ByteLines own(QByteArrayView(bytes).sliced(begin, end - begin));
        while (own.next(raw)) lines << fromGbk(raw);
    } else if (ByteLines last(QByteArrayView(bytes).sliced(s.lastLine)); last.next(raw)) {
        if (!fromGbk(raw).trimmed().isEmpty()) lines << QString();
    }
    for (const auto& [key, value] : keys) putKey(lines, section, oneLine(key), value);
    QString text;
    for (const QString& line : lines) text.append(line).append(u"\r\n");

    // Written aside and renamed, so a failed write never leaves half a file.
    QSaveFile f(m_IniPath);
    if (!f.open(QIODevice::WriteOnly)) return;
    copyLines(f, QByteArrayView(bytes).first(begin));
    f.write(toGbk(text));
    copyLines(f, QByteArrayView(bytes).sliced(end));
    f.commit();
}

void classIniFile::DelIniKey(const QString& SectionName, const QString& KeyWord) const {
    QStringList lines = readLines(m_IniPath);
    const Range r = findSection(lines, SectionName);
    if (r.begin < 0) return;
    const qsizetype at = findKey(lines, r, KeyWord);
    if (at < 0) return;
    lines.removeAt(at);
    writeLines(m_IniPath, lines);
}

void classIniFile::DelIniSec(const QString& SectionName) const {
    QStringList lines = readLines(m_IniPath);
    const Range r = findSection(lines, SectionName);
    if (r.begin < 0) return;
    lines.remove(r.begin, r.end - r.begin);
    writeLines(m_IniPath, lines);
}

}  // namespace lanyu
