/*
 * Turns the lobby's "$"-separated start-up line into client state and builds the login frame from
 * it. ReadCommandLine trims the line, records the goods pieces and the onlooker flag, then walks
 * the fifteen fields in order through applyField. A field that fails to parse raises a fault that
 * names only its number. ReadGoodsPieces and BuildLoginFrame read values that ReadCommandLine
 * stored, so they must run after it.
 */
#include "mainwindow/command_line.h"

#include "mainwindow/main_form.h"
#include "platform/fault.h"
#include "platform/gbk.h"
#include "platform/number_rules.h"
#include "client/client.h"

namespace lanyu {

namespace {

constexpr int kFields = 15;
constexpr int kAccountAt = 16, kAccountBytes = 16;
// 32 + 228 = 260, so the credential ends just before the echo bytes.
constexpr int kKeyAt = 32, kKeyBytes = 228;  // up to the echo bytes at 260

// Only ASCII blanks are trimmed. A line of nothing but blanks comes back empty.
QString trimSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}

// A whole-number field. The message names the field, never its text.
int16_t wholeNumber(const QString& field, int number) {
    try {
        return ToInt16(field);
    } catch (const RuntimeFault&) {
        fault("command line field " + std::to_string(number) + " is not a whole number");
    }
}

// Ports take the whole unsigned 16-bit range.
int32_t portNumber(const QString& field, int number) {
    // Starting at -1 sends a failed conversion into the range check. "70000" converts but is above
    // 65535, so it fails as well.
    int32_t port = -1;
    try {
        port = ToInt32(field);
    } catch (const RuntimeFault&) {
    }
    if (port < 0 || port > 65535) fault("command line field " + std::to_string(number) + " is not a port");
    return port;
}

// Text of up to 255 characters fits the uint8_t length; anything longer fails.
uint8_t textLength(const QString& field, int number) {
    if (field.size() > 255) fault("command line field " + std::to_string(number) + " is too long");
    return static_cast<uint8_t>(field.size());
}

void showPlace(Client& c, const QString& caption) {
    if (!c.mainForm) return;
    Label& place = c.mainForm->Location;
    // The size is worked out from the label's current size before the caption is set.
    place.Font.setPointSizeF(LocationFontSize(place.Font.pointSizeF(), c.st.shared.XScale, caption));
    place.setCaption(caption);
    place.ZOrder(0);
}

// Fields are numbered from 1, and any other number is ignored. Field 1 is also stored, in GBK, as
// the own player's name. Field 11 only ever sets LobbyMode, and never clears it.
void applyField(Client& c, int i, const QString& f) {
    TransportState& net = c.st.net;
    MainWindowState& mw = c.st.mw;
    switch (i) {
    case 1:
        mw.UserAccount = f;
        c.st.shared.custom(0).name = toGbk(f);
        break;
    case 2: mw.UserKey = f; break;
    case 3: net.ServerHost = f; break;
    case 4: net.ServerPort = portNumber(f, i); break;
    case 5: showPlace(c, f); break;
    case 6: net.ProxyType = wholeNumber(f, i); break;
    case 7: net.ProxyHost = f; break;
    case 8: net.ProxyPort = portNumber(f, i); break;
    case 9:
        net.ProxyUser = f;
        net.ProxyUserLen = textLength(f, i);
        break;
    case 10:
        net.ProxyPass = f;
        net.ProxyPassLen = textLength(f, i);
        break;
    case 11:
        if (LeadingNumber(f) == 1) mw.LobbyMode = true;
        break;
    case 12: net.LobbyTitle = f; break;
    case 13: mw.LobbyCaption = f; break;
    case 14: mw.Prop_swicth = wholeNumber(f, i); break;
    case 15: mw.PropArg15 = wholeNumber(f, i); break;
    }
}

// Writes text one byte per character at frame[at, at + size); a character that
// takes two bytes, or text longer than its field, fails start-up.
void putSingleBytes(Frame& frame, int at, int size, const QString& text, const char* what) {
    // Single-byte text gives one GBK byte per character. "abc" passes with 3 bytes; a Chinese
    // character gives 2 bytes for 1 character and fails. Bytes past the text keep the frame's zero
    // fill.
    const QByteArray bytes = toGbk(text);
    if (bytes.size() != text.size()) fault(std::string(what) + " has a double-byte character");
    if (bytes.size() > size) fault(std::string(what) + " is too long for the login frame");
    for (int k = 0; k < bytes.size(); ++k) frame[at + k] = static_cast<uint8_t>(bytes[k]);
}

}  // namespace

QString CommandLineOf(const QStringList& arguments) { return arguments.join(u' '); }

// With xScale 0.8 and a 12-character caption the size becomes 10, then 8. With xScale 1, size 12
// and a 5-character caption it stays 12.
double LocationFontSize(double current, float xScale, const QString& caption) {
    double size = current;
    if (xScale < 1) size = 10;
    if (caption.size() > 10) size -= 2;
    return size;
}

void ReadCommandLine(Client& c, const QString& commandLine) {
    const QString line = trimSpaces(commandLine);
    const QStringList pieces = line.split(u'$');
    if (line.isEmpty()) {
        c.dialogs().msgBox(QStringLiteral("本游戏需从游戏大厅中启动！"), kBoxOkOnly, QStringLiteral("警告"));
        c.End("started without a command line", kEndFailed);
    }
    MainWindowState& mw = c.st.mw;
    mw.SideSee = !line.endsWith(u'$');

    // A player's line with goods, "…$site$path$", splits with an empty last piece, so n counts the
    // "$"-closed pieces. pieces[n - 1] is then the last closed piece. On an onlooker's line, the
    // last piece is the watched id instead.
    const qsizetype n = pieces.size() - 1;
    mw.GoodsPiecesPresent = n >= 2;
    if (mw.GoodsPiecesPresent) {
        mw.GoodsPiecePath = pieces[n - 1];
        mw.GoodsPieceSite = pieces[n - 2];
    }

    // Each pass cuts the field off at its "$" and moves rest past it, so the fields are read left
    // to right.
    QStringView rest(line);
    for (int i = 1; i <= kFields; ++i) {
        // A field not closed by "$" is missing, whatever text stands there.
        const qsizetype end = rest.indexOf(u'$');
        if (end < 0) fault("command line has fewer than fifteen fields");
        applyField(c, i, rest.left(end).toString());
        rest = rest.mid(end + 1);
    }

    // The watched player's id closes an onlooker's line, after every field.
    if (mw.SideSee) c.st.shared.Detail(0).player_id = LeadingNumber(pieces.last());
}

void ReadGoodsPieces(Client& c) {
    MainWindowState& mw = c.st.mw;
    // ReadCommandLine must have found at least two closed pieces. A site that is not a whole
    // number fails start-up.
    if (!mw.GoodsPiecesPresent) fault("command line has no goods pieces");
    mw.GoodsSitePath = mw.GoodsPiecePath;
    try {
        mw.SiteNumber = ToInt16(mw.GoodsPieceSite);
    } catch (const RuntimeFault&) {
        fault("command line site number is not a whole number");
    }
}

void BuildLoginFrame(Client& c) {
    Frame& f = c.st.net.LoginFrame;
    // The whole frame is zeroed first, so the unused tails of both text fields stay zero.
    f.fill(0);
    f[2] = 0;
    f[3] = 18;
    f[14] = 1;
    // The account fills bytes 16..31 and the credential bytes 32..259; either fails when too long
    // or not single-byte.
    putSingleBytes(f, kAccountAt, kAccountBytes, c.st.mw.UserAccount, "account");
    putSingleBytes(f, kKeyAt, kKeyBytes, c.st.mw.UserKey, "second credential");
}

}  // namespace lanyu
