// The word filter: one pass per listed word, in the list's order.
#include "chat_fixture.h"

namespace lanyu::test {
namespace {

using WordFilterTest = ClientTest;

TEST_F(WordFilterTest, ListedWordsAreDeletedInOrder) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"你他妈的好", "你好"},
        {"婊子养的东西", "东西"},          // entry 9 goes before entry 10 is looked for
        {"Shit SHIT shitty fuck", "Shit SHIT ty "},  // case-sensitive
        {"黄色的牌", "的牌"},              // also where it means the colour
        {"他他妈的妈的", "他妈的"},        // a word formed by a deletion stays
        {"法轮功色情淫", ""},
        {"", ""},
        {"赵大年说道： hi", "说道： hi"},  // the personal names come first
    };
    for (const auto& k : cases)
        EXPECT_EQ(FilterChat(c, QString::fromUtf8(k.in)), QString::fromUtf8(k.out)) << k.in;
}

TEST_F(WordFilterTest, PersonalNamesAreSettingsOfChatIni) {
    QFile f(c.folders().programFile("\\chat.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toGbk(QString::fromUtf8("[Filter]\r\nname2=某某人\r\n")));
    f.close();
    EXPECT_EQ(FilterChat(c, QString::fromUtf8("某某人赵大年钱二伯")), QString::fromUtf8("钱二伯"));
    EXPECT_EQ(c.st.chat.FilterNames(1), QString::fromUtf8("某某人"));
}

}  // namespace
}  // namespace lanyu::test
