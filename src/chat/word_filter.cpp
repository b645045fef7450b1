// The chat word filter: listed words are deleted from every shown chat line.
#include <QFileInfo>

#include "chat/chat.h"
#include "client/client.h"
#include "shared/ini_file.h"

namespace lanyu {

namespace {

// The four personal names at the head of the list; chat.ini's section
// "Filter" (keys "name1" to "name4") may name others.
const char* const kDefaultNames[] = {"赵大年", "钱二伯", "孙小妹", "李四郎"};

const char* const kWords[] = {"法轮功", "他妈的", "她妈的", "它妈的", "婊子养的", "婊子",
                              "淫",     "色情",   "黄色",   "shit",   "fuck"};

constexpr qint64 kMaxChatIniBytes = 256 * 1024;

void ReadFilterNames(Client& c) {
    auto& ch = c.st.chat;
    if (ch.FilterNamesRead) return;
    ch.FilterNamesRead = true;
    for (int i = 0; i < 4; ++i) ch.FilterNames(i) = QString::fromUtf8(kDefaultNames[i]);
    const QString path = c.folders().programFile("\\chat.ini");
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxChatIniBytes) return;
    classIniFile ini;
    ini.INIFileName(path);
    for (int i = 0; i < 4; ++i) {
        const QString name = ini.GetIniKey("Filter", "name" + QString::number(i + 1));
        if (!name.isEmpty()) ch.FilterNames(i) = name;
    }
}

}  // namespace

QString FilterChat(Client& c, const QString& text) {
    ReadFilterNames(c);
    QString work = text;
    // One left-to-right pass per entry, in the list's order: a word that a
    // deletion forms anew is caught only by a later entry.
    for (int i = 0; i < 4; ++i)
        if (!c.st.chat.FilterNames(i).isEmpty()) work.replace(c.st.chat.FilterNames(i), QString());
    for (const char* w : kWords) work.replace(QString::fromUtf8(w), QString(), Qt::CaseSensitive);
    return work;
}

}  // namespace lanyu
