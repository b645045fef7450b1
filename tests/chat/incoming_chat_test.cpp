// Command 19 coming in over a real socket from the scripted game server:
// lines, phrases, emoticons, notices and the props plug-in's frames.
#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

#include "chat/chat.h"
#include "chat/speak_box.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/gbk.h"
#include "platform/sound_device.h"
#include "chat_fixture.h"
#include "support/net_fixture.h"
#include "table/table_fixture.h"
#include "table/table.h"
#include "shared/pictures.h"

namespace lanyu::test {
namespace {

// A PCM WAV file of a few silent samples.
void WriteWav(const QString& path) {
    QByteArray data(8, '\0');
    QByteArray w;
    auto u32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w.append(char(v >> (8 * i))); };
    auto u16 = [&w](uint16_t v) { w.append(char(v)); w.append(char(v >> 8)); };
    w += "RIFF";
    u32(36 + uint32_t(data.size()));
    w += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    w += "data";
    u32(uint32_t(data.size()));
    w += data;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w);
}

class IncomingChatTest : public NetTest {
protected:
    IncomingChatTest() {
        form = LaidOutWindow(c, 1280, 1024);
        seat(1);
        c.st.net.SoundDevice.reset();  // no voices unless a test asks for them
    }

    void SetUp() override { ASSERT_TRUE(connectDirect()); }

    void seat(int own) { SeatPlayers(c, own); }

    // A command 19 as the server relays it: sender's seat bit, sort, number,
    // text and (for sorts 1 to 3) the sender's name.
    WireFrame chatFrame(int senderSide, int sort, int number, const QString& text, bool named = true) {
        WireFrame f = ServerFrame(19, 0, c.st.shared.custom(senderSide).seat, 0, {sort, 0, 0, number});
        putBytes(f, 16, toGbk(text));
        if (named) putBytes(f, 217, kSeatNames[senderSide]);
        return f;
    }

    // Sends the frame and runs the pump until it has been taken.
    void receive(const WireFrame& f) {
        deliver(Bytes(f));
        for (int i = 0; i < 10 && unread() > 0; ++i) tick();
        ASSERT_EQ(unread(), 0);
    }

    QStringList talkLines() { return TalkLines(c); }
    QString strip(int i) { return StripLine(*form, i); }
    QString newestStrip() { return strip(1).isEmpty() ? strip(0) : strip(1); }
    void writeChatIni(const QByteArray& utf8) { WriteChatIni(c, utf8); }
    int emoticonFrames(int k) { return form->ucAni_BBQS[size_t(k)]->FrameCount(); }

    std::unique_ptr<MainForm> form;
};

TEST_F(IncomingChatTest, TypedLinesAsEachClientShowsThem) {
    struct Case {
        int sender;
        const char* text;
        const char* shown;
        int blink;
    };
    const Case cases[] = {
        {1, "李四说道： 你好", "李四说道： 你好", 8},           // another player's public line
        {0, "张三说道： hi", "你说道： hi", 0},                // the own line back
        {1, "李四对张三说 ：hi", "李四对你说 ：hi", 8},        // a private line to the local player
        {0, "张三对王五说 ：hi", "你对王五说 ：hi", 0},        // the own private line back
        {2, "系统提示：张三获得奖励", "系统提示：张三获得奖励", 8},  // a notice keeps the name
        {3, "赵六说道： 他妈的fuck Fuck", "赵六说道：  Fuck", 8},  // the filter
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TalkText1(c).clear();
        c.st.net.ChatBlink = 0;
        receive(chatFrame(k.sender, 0, 0, QString::fromUtf8(k.text), false));
        EXPECT_EQ(talkLines(), QStringList{QString::fromUtf8(k.shown) + " "});
        EXPECT_EQ(newestStrip(), QString::fromUtf8(k.shown));
        EXPECT_EQ(c.st.net.ChatBlink, k.blink);
        EXPECT_EQ(c.st.shared.info.seat, k.sender) << "the sender's side replaces the seat";
    }
}

TEST_F(IncomingChatTest, LongLineIsWrappedAtFortySixAndCutToFortyFiveInTheStrip) {
    const QString text = QString(60, QChar(0x4E2D));
    receive(chatFrame(1, 0, 0, text, false));
    EXPECT_EQ(talkLines(), (QStringList{QString(23, QChar(0x4E2D)) + " ", QString(23, QChar(0x4E2D)) + " ",
                                        QString(14, QChar(0x4E2D)) + " "}));
    EXPECT_EQ(strip(0), QString(45, QChar(0x4E2D)));
}

TEST_F(IncomingChatTest, StripKeepsTheLastTwoLines) {
    for (const char* t : {"一", "二", "三"}) receive(chatFrame(1, 0, 0, QString::fromUtf8(t), false));
    EXPECT_EQ(strip(0), QString::fromUtf8("二"));
    EXPECT_EQ(strip(1), QString::fromUtf8("三"));
}

TEST_F(IncomingChatTest, PhraseOfTheFirstListShowsABubbleAndPlaysItsVoice) {
    writeChatIni("[Phrase1]\r\nnum=3\r\n1=快点吧\r\n2=你好\r\n3=又断线了\r\n");
    const QString voices = tmp.path() + "/tovrex/";
    QDir().mkpath(voices);
    c.st.net.CommonPath = voices;
    PlayerDetail& d = c.st.shared.Detail(2);
    d.voice_pack = "p";
    d.voice_set = "s";
    d.sex = 1;
    d.voice_variant = 2;
    WriteWav(voices + "vps12a3.wav");
    auto device = std::make_unique<SilentSoundDevice>();
    auto log = device->log;
    c.st.net.SoundDevice = std::move(device);
    c.st.net.SoundOn = true;

    receive(chatFrame(2, 2, 3, QString::fromUtf8("王五说道： 又断线了")));
    SpeakBoxForm* b = SpeakBoxOf(c, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->labPhrase.Caption(), QString::fromUtf8("又断线了"));
    EXPECT_TRUE(b->tmrFadeIn.enabled());
    EXPECT_THAT(*log, testing::Contains("create vps12a3.wav"));
    EXPECT_THAT(*log, testing::Contains("play vps12a3.wav once"));
    EXPECT_EQ(talkLines(), QStringList{QString::fromUtf8("王五说道： 又断线了 ")});
    for (int side : {0, 1, 3}) EXPECT_EQ(SpeakBoxOf(c, side), nullptr);
}

TEST_F(IncomingChatTest, PhrasesThatShowOnlyTheirLine) {
    writeChatIni("[Phrase1]\r\nnum=1\r\n1=快点吧\r\n");
    receive(chatFrame(1, 1, 0, QString::fromUtf8("李四说道： 第二表")));   // a phrase of the second list
    receive(chatFrame(1, 2, 9, QString::fromUtf8("李四说道： 不在表中")));  // a number past the list
    form->showMinimized();
    receive(chatFrame(1, 2, 1, QString::fromUtf8("李四说道： 快点吧")));     // the window minimised
    for (int side = 0; side <= 3; ++side) EXPECT_EQ(SpeakBoxOf(c, side), nullptr);
    EXPECT_EQ(talkLines().size(), 3);
}

TEST_F(IncomingChatTest, EmoticonsPlayOverTheSenderAndAddNoLine) {
    receive(chatFrame(2, 3, 5, QString()));
    EXPECT_GT(emoticonFrames(2), 0);
    EXPECT_EQ(form->ucAni_BBQS[2]->FrameCount(), gif::decode(LoadResData(642, "GIF")).frames.size());
    EXPECT_TRUE(form->ucAni_BBQS[2]->isVisibleTo(&form->Pic1));
    EXPECT_EQ(c.st.net.ChatBlink, 8);
    EXPECT_TRUE(talkLines().isEmpty());

    // The own emoticon back: its cost is announced and it plays at the own place.
    receive(chatFrame(0, 3, 7, QString()));
    EXPECT_GT(emoticonFrames(0), 0);
    EXPECT_EQ(talkLines(), QStringList{QString::fromUtf8("您使用动态表情，消耗50金币! ")});
    EXPECT_EQ(newestStrip(), QString::fromUtf8("您使用动态表情，消耗50金币!"));

    // The pump clears them 60 ticks after the last one started.
    tick(62);
    EXPECT_EQ(emoticonFrames(0), 0);
    EXPECT_EQ(emoticonFrames(2), 0);
    EXPECT_FALSE(c.st.net.DBQS_flag);
}

TEST_F(IncomingChatTest, EmoticonNineteenShowsNothing) {
    receive(chatFrame(1, 3, 19, QString()));
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(emoticonFrames(k), 0);
    EXPECT_DOUBLE_EQ(form->ucAni_BBQS[1]->Left(), 197 * c.st.shared.XScale) << "the players are placed all the same";
    EXPECT_TRUE(talkLines().isEmpty());
    EXPECT_FALSE(c.st.net.DBQS_flag);
}

TEST_F(IncomingChatTest, PluginFramesShowNothing) {
    for (int state : {0, 1}) {
        for (uint32_t marker : {272u, 260u}) {
            c.st.economy.Prop_GameDllState = int16_t(state);
            WireFrame f = chatFrame(1, 0, 0, QString::fromUtf8("李四说道： 不该显示"));
            f[236] = uint8_t(marker >> 24);
            f[237] = uint8_t(marker >> 16);
            f[238] = uint8_t(marker >> 8);
            f[239] = uint8_t(marker);
            receive(f);
        }
    }
    EXPECT_TRUE(talkLines().isEmpty());
    EXPECT_EQ(c.st.net.ChatBlink, 0);
}

TEST_F(IncomingChatTest, WithoutASeatOnlySideZeroGetsPhrasesAndEmoticons) {
    for (int side = 0; side <= 3; ++side) c.st.shared.custom(side).seat = 0;
    // The seat bit of the frame is 1: side 0 for a client without a seat.
    WireFrame f = chatFrame(2, 3, 4, QString());
    f[6] = 1;
    receive(f);
    EXPECT_GT(emoticonFrames(2), 0);
    f[6] = 2;  // another side: only a line, even for an emoticon
    putBytes(f, 16, toGbk(QString::fromUtf8("王五")));
    receive(f);
    EXPECT_EQ(talkLines(), QStringList{QString::fromUtf8("王五 ")});
}

}  // namespace
}  // namespace lanyu::test
