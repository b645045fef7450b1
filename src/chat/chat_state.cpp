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

void UnloadChatWindows(Client& c) {
    auto& ch = c.st.chat;
    for (auto& box : ch.SpeakBoxes) box.reset();
    ch.huifu.reset();
    ch.Talk.reset();
    ch.frmBiaoqing.reset();
}

}  // namespace lanyu
