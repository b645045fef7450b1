// Command 19 as it comes in: typed lines, phrases, emoticons and system
// notices, handled inside the frame intake while the frame is current. A
// marked frame belongs to the props plug-in instead.
#include "chat/chat.h"
#include "chat/huifu_form.h"
#include "chat/speak_box.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "match/match.h"
#include "platform/gbk.h"
#include "client/client.h"
#include "shared/hand_helpers.h"
#include "shared/sound.h"
#include "transport/transport.h"

namespace lanyu {

namespace {

enum class VoiceForm { A, B };

// Reads bytes 236 to 239 as one big-endian 32-bit value; GetMsgChat sends frames carrying 272 or
// 260 to the props plug-in.
uint32_t PropMarker(const Frame& m) {
    return uint32_t(m[236]) << 24 | uint32_t(m[237]) << 16 | uint32_t(m[238]) << 8 | uint32_t(m[239]);
}

// The sender's name as the seat records keep names: raw bytes.
QByteArray SendName(const Frame& m) {
    QByteArray name;
    // Takes at most the 16 bytes 217 to 232 and stops at the first zero byte.
    for (int i = 217; i <= 232 && m[size_t(i)] != 0; ++i) name.append(char(m[size_t(i)]));
    return name;
}

// Compares the name with seat records 0 to 3 in order; a name no record matches falls back to
// index 0.
int SenderIndex(Client& c, const QByteArray& sendname) {
    for (int k = 0; k <= 3; ++k)
        if (c.st.shared.custom(k).name == sendname) return k;
    return 0;
}

// Runs one step of the chat's later part; a failing step is skipped.
template <class F>
void Skipping(F step) {
    // Only RuntimeFault is swallowed; any other exception still leaves the step and its caller.
    try {
        step();
    } catch (const RuntimeFault&) {
    }
}

// Only sort 2 yields a phrase: value 3 is the 1-based row, read from the receiver's own List1, so
// a row out of range gives nothing. The bubble also needs the main window with WindowState 0.
void PhraseStep(Client& c, int k, VoiceForm form) {
    const CmdRec& info = c.st.shared.info;
    const int n = info.value(3);
    QString phrase;
    if (info.value(0) == 2) {
        Skipping([&] {
            QListWidget& list = huifu(c).List1;
            if (n >= 1 && n <= list.count()) phrase = list.item(n - 1)->text();
        });
    }
    MainForm* f = c.mainForm;
    if (phrase.isEmpty() || !f || f->WindowState() != 0) return;
    // Making the bubble, focusing the box, showing the phrase and playing the voice each fail
    // alone, so the later steps still run. ShowSpeakBox makes a side's window only once.
    Skipping([&] { ShowSpeakBox(c, k); });
    Skipping([&] { f->Chat.setFocus(); });
    Skipping([&] {
        if (SpeakBoxForm* b = SpeakBoxOf(c, k)) {
            // Fades in to alpha 210 by 8 per tick, holds, then fades out by 4 per tick.
            b->showMe(k, phrase, 210, 8, 4, 2000);
            b->show();
        }
    });
    if (!c.st.net.SoundOn) return;
    Skipping([&] {
        // The voice form picks the file name: form A gives "a" plus n, form B "0020" plus n, so n
        // 5 gives a5.wav or 00205.wav.
        const QString file = VoiceFileName(c, c.st.shared.Detail(k),
                                           (form == VoiceForm::A ? "a" : "0020") + QString::number(n) + ".wav");
        if (!file.isEmpty()) PlayVoice(c, file, k);
    });
}

void EmoticonStep(Client& c, int k, int side, VoiceForm form) {
    // A local sender (k 0) gets the cost notice; in form B, the unseated case, nothing more is
    // played.
    if (k == 0) {
        AddSysMsg(c, QStringLiteral("您使用动态表情，消耗50金币!"));
        if (form == VoiceForm::B) return;
    }
    PlaceEmoticonPlayers(c);
    const int n = c.st.shared.info.value(3);
    // Only emoticons 1 to 18 play; any other number still leaves the players placed.
    if (n < 1 || n > 18) return;
    PlayEmoticon(c, k, n);
    if (side != 0) c.st.net.ChatBlink = 8;
}

// Replaces only the first occurrence of the own username with 你, except in system notices, then
// filters the line, adds it to the message list and the strip; a line from another side sets
// ChatBlink to 8.
void LineStep(Client& c, QString text, int side) {
    const QString own = c.st.shared.Detail(0).username;
    if (!text.startsWith(QStringLiteral("系统提示")) && !own.isEmpty()) {
        const qsizetype at = text.indexOf(own);
        if (at >= 0) text.replace(at, own.size(), QStringLiteral("你"));
    }
    text = FilterChat(c, text);
    AddTalkText(c, text, 46);
    PushStripLine(c, text);
    if (side != 0) c.st.net.ChatBlink = 8;
}

}  // namespace

void GetMsgChat(Client& c) {
    auto& sh = c.st.shared;
    const Frame& m = sh.Msg;
    const uint32_t marker = PropMarker(m);
    if (marker == 272 || marker == 260) {
        if (c.st.economy.Prop_GameDllState > 0) PropPlugin_Rec_MSG(c, sh.Msg);
        return;
    }
    const QString text = readGbkField(QByteArrayView(reinterpret_cast<const char*>(m.data()), kFrameSize), 16, 200);
    // The screen side relative to the local seat, with the sender's seat bit in the low four bits
    // of byte 6: an own index of 1 and a sender index of 3 give (1 + 4 - 3) % 4 = 2.
    const int side = (SeatOfBit(sh.custom(0).seat) + 4 - SeatOfBit(m[6] & 15)) % 4;
    sh.info.seat = uint8_t(side);
    const int k = SenderIndex(c, SendName(m));
    const int sort = sh.info.value(0);

    // An unseated player gets only the text line for other sides' messages; own messages (side 0)
    // still go through the sort handling, in form B.
    const bool seated = sh.custom(0).seat != 0;
    if (!seated && side != 0) {
        LineStep(c, text, side);
        return;
    }
    const VoiceForm form = seated ? VoiceForm::A : VoiceForm::B;
    if (sort == 3) {
        EmoticonStep(c, k, side, form);
        return;
    }
    // Phrases run the bubble step first and the text line after, so the line reaches the message
    // list even when a bubble step fails.
    if (sort == 1 || sort == 2) {
        PhraseStep(c, k, form);
        // Past the phrase step every failure is skipped.
        Skipping([&] { LineStep(c, text, side); });
        return;
    }
    LineStep(c, text, side);
}

}  // namespace lanyu
