// The scripted hand of the fake server, played over a real socket with the
// client seated: what the client shows and what it sends back.
#include <gtest/gtest.h>

#include "seated_fixture.h"

namespace lanyu::test {
namespace {

class ScriptedHandTest : public SeatedTest {};

TEST_F(ScriptedHandTest, ThreeScriptedPlayersSitDownAndTheHandIsDealt) {
    seat();
    ASSERT_TRUE(playToWait(2)) << "stopped at script line " << hand.line();
    const auto& sh = c.st.shared;
    EXPECT_TRUE(sh.OnTable);
    const uint8_t bits[4] = {1, 8, 4, 2};
    const char* names[4] = {"player1", "zhao6", "wang5", "li4"};
    for (int side = 0; side <= 3; ++side) {
        SCOPED_TRACE(side);
        EXPECT_EQ(sh.custom(side).seat, bits[side]);
        EXPECT_EQ(sh.custom(side).name, QByteArray(names[side]));
        EXPECT_EQ(sh.custom(side).sum, side == 0 ? 14 : 13) << "twelve dealt, one drawn, the dealer's fourteenth";
    }
    EXPECT_EQ(form->Nid(1).Caption(), QStringLiteral("[大侠] 赵六"));
    EXPECT_EQ(sh.custom(0).IsDealer, -1);
    EXPECT_TRUE(c.st.table.CanDiscard) << "the offer opens the dealer's discard";
    EXPECT_EQ(c.st.net.FrameByte7, 0x31);
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(form->Operation(i).Visible()) << i;
}

}  // namespace
}  // namespace lanyu::test
