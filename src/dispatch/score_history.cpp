// The score history info.qr: every shown score sheet as one INI section
// "juNum:<hand>", read back into the Score window by the records window and
// the score-sheet button. The whole section is written in one replacement of
// the file, so a crash leaves the old history or the new one.
#include <QList>
#include <QPair>
#include <cmath>
#include <optional>

#include "dispatch/dispatch.h"
#include "dispatch/score_window.h"
#include "platform/number_rules.h"
#include "client/client.h"
#include "shared/ini_file.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// No sheet has anywhere near this many lines; a count beyond it is not ours.
constexpr int kMaxSheetLines = 500;

QString Section(int16_t hand) { return QStringLiteral("juNum:") + QString::number(hand); }
QString Key(const char* name, int i) { return QStringLiteral("%1( %2 )").arg(QLatin1String(name)).arg(i); }
QString LineKey(int i, int j) { return Key("count", i) + QStringLiteral("( %1 )").arg(j); }

// Texts from the server must stay inside their value: no line breaks, and
// nothing that could read as a section header.
QString SafeValue(QString v) {
    v.remove(u'\r');
    v.remove(u'\n');
    v.remove(u'[');
    return v;
}

// A whole number from the file; empty when the text is not one.
std::optional<double> Number(const QString& text) {
    try {
        const double v = NumberFromText(text);
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const RuntimeFault&) {
        return std::nullopt;
    }
}

std::optional<int32_t> Colour(const QString& text) {
    const auto v = Number(text);
    if (!v || std::round(*v) < -2147483648.0 || std::round(*v) > 2147483647.0) return std::nullopt;
    return ToInt32(*v);
}

}  // namespace

void SaveScoreSheet(Client& c, int16_t hand) {
    ScoreForm& s = ScoreWindow(c);
    const auto& heroes = c.st.dispatch.HeroList;
    QList<QPair<QString, QString>> keys;
    for (int i = 0; i <= 3; ++i) {
        keys.append({Key("name", i), SafeValue(heroes(i).name)});
        keys.append({Key("PicIndex", i), SafeValue(heroes(i).face)});
    }
    for (int i = 0; i <= 7; ++i) {
        const SheetList& list = s.State(i);
        keys.append({Key("count", i), QString::number(list.ListCount())});
        for (int j = 0; j < list.ListCount(); ++j) keys.append({LineKey(i, j), SafeValue(list.List(j))});
    }
    for (int i = 0; i <= 3; ++i)
        keys.append({Key("count", i) + QStringLiteral(" IDColor"), QString::number(ColorValue(s.ID(i).ForeColor))});
    for (int i = 0; i <= 3; ++i)
        keys.append({Key("count", i) + QStringLiteral(" ForeColor"), QString::number(s.State(i).ForeColor())});
    classIniFile ini;
    ini.INIFileName(c.folders().writableFile("info.qr"));
    ini.WriteIniKeys(Section(hand), keys);
}

void LoadScoreSheet(Client& c, int16_t hand) {
    if (hand == 0) return;
    ScoreForm& s = ScoreWindow(c);
    classIniFile ini;
    // Read back from where SaveScoreSheet writes: a copy in the other folder
    // is one a killed earlier run left behind.
    ini.INIFileName(c.folders().writableFile("info.qr"));
    // The section is read once; each key is then looked up in its lines.
    const IniSection section = ini.ReadIniSection(Section(hand));
    for (int i = 0; i <= 3; ++i) {
        s.ID(i).setCaption(section.GetIniKey(Key("name", i)));
        const QString pic = section.GetIniKey(Key("PicIndex", i));
        if (pic.isEmpty()) continue;
        // A face that is not one of the twenty shows the first.
        const auto p = Number(pic);
        const int index = p && *p >= 0 && *p < 20 ? static_cast<int>(*p) : 0;
        LoadResGif(c, c.st.net.FacePicIds(index).toInt(), "GIF", s.Tou(i));
    }
    for (int i = 0; i <= 7; ++i) {
        const auto count = Number(section.GetIniKey(Key("count", i)));
        // An empty or broken count ends the load: what is left stays as it is.
        if (!count || *count < 0 || *count > kMaxSheetLines) return;
        const int n = static_cast<int>(std::floor(*count));
        SheetList& list = s.State(i);
        while (list.ListCount() < n) list.AddItem(QStringLiteral(" "));
        while (list.ListCount() > n) list.RemoveItem(list.ListCount() - 1);
        for (int j = 0; j < n; ++j) {
            const QString line = section.GetIniKey(LineKey(i, j));
            list.setList(j, line.isEmpty() ? QStringLiteral(" ") : line);
        }
    }
    for (int i = 0; i <= 3; ++i)
        if (const auto v = Colour(section.GetIniKey(Key("count", i) + QStringLiteral(" IDColor"))))
            {
            s.ID(i).ForeColor = ColorFromBgr(static_cast<uint32_t>(*v));
            s.ID(i).Refresh();
        }
    for (int i = 0; i <= 3; ++i)
        if (const auto v = Colour(section.GetIniKey(Key("count", i) + QStringLiteral(" ForeColor"))))
            s.State(i).setForeColor(*v);
}

}  // namespace lanyu
