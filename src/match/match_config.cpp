// The match configuration: command 80 names the file by its download address
// and MD5 digest; a file on disk that matches is read into the match
// definitions and the room bet limits, a missing or differing one is fetched
// in the background and installed only when its digest matches.
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "client/client.h"
#include "mainwindow/main_form.h"
#include "match/child_elements.h"
#include "match/match.h"
#include "match/match_frame.h"
#include "platform/file_download.h"
#include "platform/gbk.h"
#include "platform/number_rules.h"
#include "shared/md5.h"

namespace lanyu {

namespace {

// A file name the client is willing to write: letters, digits, ".", "_" and
// "-", not starting with a dot (no path, no hidden file, no "..").
bool SafeFileName(const QString& name) {
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return ok.match(name).hasMatch();
}

bool OrdinaryFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

// The configuration as checked against the server's digest.
bool DigestMatches(Client& c, const QString& path) {
    if (QFileInfo(path).size() > kMatchConfigMaxBytes) return false;
    return MD5OfFile(path).compare(c.st.match.Md5_Server, Qt::CaseInsensitive) == 0;
}

// ---- reading the file ----

// Every value the reader takes is an attribute; a missing one is a fault that
// makes the whole read answer False.
QString Attr(const QDomElement& e, const QString& name) {
    if (e.isNull() || !e.hasAttribute(name)) fault("missing attribute " + name.toStdString());
    return e.attribute(name);
}
int32_t AttrLong(const QDomElement& e, const QString& name) { return ToInt32(LeadingNumber(Attr(e, name))); }
// A count can be 32767, the largest Integer: the loops up to one count in int,
// which never wraps on the way there.
int16_t AttrCount(const QDomElement& e, const QString& name) {
    const int16_t n = ToInt16(LeadingNumber(Attr(e, name)));
    if (n < 0) fault("negative count");
    return n;
}
QDomElement Child(const QDomElement& parent, const QString& name) { return parent.firstChildElement(name); }

// Splits a text; an empty text gives no parts.
QStringList Split(const QString& s, QChar sep) { return s.isEmpty() ? QStringList() : s.split(sep); }

const GoodsItem* GoodsByKey(Client& c, const QString& key) {
    const double id = LeadingNumber(key);
    const MatchState& m = c.st.match;
    for (int k = 1; k <= m.GoodsCount; ++k)
        if (at(m.GoodsTable, k).ItemId == id) return &at(m.GoodsTable, k);
    return nullptr;
}

void Join(QString& text, const QString& item) {
    if (!text.isEmpty()) text += u'+';
    text += item;
}

QString FeeText(Client& c, const QString& fee) {
    QString text;
    for (const QString& raw : Split(fee, u';')) {
        const QString part = TrimSpaces(raw);
        if (part.isEmpty()) break;
        const QStringList kv = part.split(u':');
        if (kv.size() != 2) break;
        if (kv[0] == u"g") {
            Join(text, kv[1] + QStringLiteral("金币"));
        } else if (const GoodsItem* g = GoodsByKey(c, kv[0])) {
            Join(text, kv[1] + g->ItemName);
        }
    }
    return text;
}

PrizeTable PrizeRows(Client& c, const QString& prize) {
    const QStringList rows = Split(prize, u'|');
    PrizeTable tab;
    tab.rows.resize(rows.size());
    for (int j = 0; j < rows.size(); ++j) {
        const QString part = TrimSpaces(rows[j]);
        if (part.isEmpty()) break;
        const QStringList q = part.split(u';');
        if (q.size() < 2 || q[0].isEmpty()) break;
        tab.cell(0, j) = QStringLiteral("第") + q[0] + QStringLiteral("名");
        tab.cell(1, j).clear();
        if (q[1].isEmpty()) break;
        QString& text = tab.cell(1, j);
        for (int k = 1; k < q.size(); ++k) {
            const QStringList kv = q[k].split(u':');
            if (kv.size() != 2) break;
            const QString &key = kv[0], &amount = kv[1];
            if (LeadingNumber(amount) <= 0) continue;
            if (key == u"g") {
                Join(text, amount + QStringLiteral("金币"));
            } else if (LeadingNumber(key) == 1) {
                Join(text, QStringLiteral("翡翠奖励×") + amount);
                tab.cell(2, j) = amount;
            } else if (const GoodsItem* g = GoodsByKey(c, key)) {
                Join(text, amount + g->ItemUnit + g->ItemName);
            }
        }
    }
    return tab;
}

MatchInfo ReadMatch(Client& c, const QDomElement& e) {
    if (e.isNull()) fault("missing match element");
    MatchInfo m;
    m.MId = AttrLong(e, "id");
    m.MName = Attr(e, "na");
    m.MRoom = Attr(e, "rm");
    m.MType = ToInt16(Attr(e, "mtype"));
    m.MFee = Attr(e, "ex");
    m.MFeeText = FeeText(c, m.MFee);
    m.MUserMax = AttrLong(e, "ut");
    m.MUserMin = AttrLong(e, "utl");
    m.MDes = Attr(e, "des");
    m.MRule = Attr(e, "rl");
    m.MPrize = Attr(e, "pz");
    m.MPrizeTab = PrizeRows(c, m.MPrize);
    return m;
}

// The room bet limits, read whole before they replace the table.
void ReadRoomChips(Client& c, const QDomElement& section) {
    const int16_t n = AttrCount(section, "n");
    OneBasedTable<RoomChipRec> chips;
    chips.redim(n);
    const ChildElements entries(section);
    for (int k = 1; k <= n; ++k) {
        const QDomElement item = entries(QStringLiteral("roomchipnum%1").arg(k));
        if (item.isNull()) continue;
        chips(k).RoomId = Attr(item, "id");
        chips(k).RoomNum = AttrLong(item, "num");
    }
    c.st.match.RoomChip = std::move(chips);
    c.st.match.RoomChipCount = n;
}

bool ReadMatchFile(Client& c, const QString& path) {
    QFile file(path);
    if (file.size() > kMatchConfigMaxBytes || !file.open(QIODevice::ReadOnly)) return false;
    QDomDocument doc;
    if (!doc.setContent(file.read(std::min(file.size(), kMatchConfigMaxBytes)))) return false;
    const QDomElement root = doc.documentElement();
    if (root.isNull()) return false;

    const QDomElement rooms = Child(root, "room_chip");
    if (!rooms.isNull()) ReadRoomChips(c, rooms);

    const QDomElement section = Child(root, "matchinfo");
    if (section.isNull()) return false;
    const int16_t n = AttrCount(section, "n");
    if (n == 0) return false;
    OneBasedTable<MatchInfo> all;
    all.redim(n);
    const ChildElements entries(section);
    for (int i = 1; i <= n; ++i) all(i) = ReadMatch(c, entries(QStringLiteral("m%1").arg(i)));
    MatchState& m = c.st.match;
    m.AllMatch = std::move(all);
    m.AllMatchNum = n;
    return true;
}

// What a command 80 does once the file on disk matches its digest.
void LoadCheckedConfig(Client& c) {
    MatchState& m = c.st.match;
    initMatchUI(c);
    if (GetAllMatch(c)) {
        m.MatchCfgOK = true;
        m.MatchCfgParsed = true;
    } else {
        m.MatchCfgOK = false;
        m.MatchListOK = false;
    }
}

// Fetches the configuration in the background. It replaces the file only
// when its digest is the one the server named, and is read as soon as it is
// in place if the server still names that file. A fetch that fails (refused,
// broken off, or given up for silence or time) ends the loading, so that the
// next command 80 asks again.
void StartConfigDownload(Client& c) {
    MatchState& m = c.st.match;
    if (!m.Inet1) m.Inet1 = std::make_shared<FileDownload>(kMatchConfigMaxBytes, c.clock());
    const QString url = m.MatchCfgUrl, digest = m.Md5_Server, name = m.MatchFileName;
    auto check = [digest](const QString& temp) {
        return MD5OfFile(temp).compare(digest, Qt::CaseInsensitive) == 0;
    };
    auto done = [&c, url, digest](bool installed, const QString&) {
        MatchState& s = c.st.match;
        if (s.MatchCfgUrl != url || s.Md5_Server != digest) return;
        s.MatchCfgLoading = false;
        if (!installed) return;
        // This runs from the event loop, outside the dispatcher's guard.
        try {
            if (checkMd5(c)) LoadCheckedConfig(c);
        } catch (const RuntimeFault&) {
            s.MatchCfgOK = false;
            s.MatchListOK = false;
        }
    };
    m.Inet1->Execute(url, c.folders().writableFile(name), check, done);
}

// The server names no configuration: the match buttons go.
void ConfigMissing(Client& c) {
    c.st.match.MatchCfgOK = false;
    MatchControlsOff(c);
}

}  // namespace

QString MatchConfigPath(Client& c) { return c.folders().readableFile(c.st.match.MatchFileName); }

bool GetMatchFileName(Client& c) {
    MatchState& m = c.st.match;
    if (m.Md5_Server.isEmpty() || m.MatchCfgUrl.isEmpty()) {
        m.MatchCfgOK = false;
        m.MatchFileName.clear();
        m.MatchListOK = false;
        return false;
    }
    m.MatchFileName = TrimSpaces(m.MatchCfgUrl.split(u'/').last());
    if (m.MatchFileName.isEmpty() || !SafeFileName(m.MatchFileName)) {
        m.MatchFileName.clear();
        m.MatchListOK = false;
        return false;
    }
    return true;
}

bool checkMd5(Client& c) {
    MatchState& m = c.st.match;
    if (m.Md5_Server.isEmpty() || m.MatchFileName.isEmpty()) {
        m.MatchListOK = false;
        return false;
    }
    const QString path = MatchConfigPath(c);
    if (!OrdinaryFile(path)) {
        m.MatchListOK = false;
        return false;
    }
    return DigestMatches(c, path);
}

bool GetAllMatch(Client& c) {
    MatchState& m = c.st.match;
    m.AllMatchNum = 0;
    m.AllMatch.clear();
    if (TrimSpaces(m.MatchFileName).isEmpty() || !SafeFileName(m.MatchFileName)) return false;
    const QString path = MatchConfigPath(c);
    if (!OrdinaryFile(path)) return false;
    try {
        return ReadMatchFile(c, path);
    } catch (const RuntimeFault&) {
        // A broken file leaves the match feature off; it never ends the client.
        m.AllMatchNum = 0;
        m.AllMatch.clear();
        return false;
    }
}

void OnMatchConfig(Client& c, const Frame& msg) {
    MatchState& m = c.st.match;
    m.CurMatchNum = 0;

    const FrameText address = ReadFrameText(msg, 48, 255);
    m.MatchCfgUrl = fromGbk(address.bytes);
    if (FrameByte(msg, address.end) == 0) {
        const auto stake = static_cast<uint32_t>(LeLong(msg, address.end + 4));
        m.roombase = stake == 0 ? 200.0 : static_cast<double>(stake);
    }
    m.MatchCfgUrl = TrimSpaces(m.MatchCfgUrl);
    if (m.MatchCfgUrl.isEmpty()) return ConfigMissing(c);

    QByteArray digest;
    for (int i = 16; i <= 47 && FrameByte(msg, i) != 0; ++i) digest.append(static_cast<char>(FrameByte(msg, i)));
    m.Md5_Server = TrimSpaces(fromGbk(digest));
    if (m.Md5_Server.isEmpty()) return ConfigMissing(c);

    if (!GetMatchFileName(c)) return;
    if (checkMd5(c)) return LoadCheckedConfig(c);
    m.MatchCfgLoading = true;
    // A command 80 that repeats itself while its file is on the way starts no second transfer.
    const QString key = m.MatchCfgUrl + u'\n' + m.Md5_Server;
    if (m.Inet1 && m.Inet1->busy() && m.Inet1->property("key").toString() == key) return;
    StartConfigDownload(c);
    m.Inet1->setProperty("key", key);
}

}  // namespace lanyu
