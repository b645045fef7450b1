/*
 * Defines ChatState's constructor and destructor where the window types are complete, and frees
 * the chat windows: the four bubbles first, then the phrase, message and emoticon windows.
 */
#include "chat/chat_state.h"

#include "chat/biaoqing_form.h"
#include "chat/chat.h"
#include "chat/huifu_form.h"
#include "chat/speak_box.h"
#include "chat/talk_form.h"
#include "client/client.h"

namespace lanyu {

ChatState::ChatState() = default;
ChatState::~ChatState() = default;

void UnloadSpeakBoxes(Client& c) {
    for (auto& box : c.st.chat.SpeakBoxes) box.reset();
}

void UnloadChatWindows(Client& c) {
    auto& ch = c.st.chat;
    UnloadSpeakBoxes(c);
    ch.huifu.reset();
    ch.Talk.reset();
    ch.frmBiaoqing.reset();
}

}  // namespace lanyu
