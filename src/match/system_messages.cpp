// System messages: kept in the chat window's list and shown as the newer of
// the main window's two message lines.
#include "chat/chat.h"
#include "client/client.h"
#include "match/match.h"
#include "match/match_frame.h"
#include "shared/hand_helpers.h"

namespace lanyu {

void AddSysMsg(Client& c, const QString& text) {
    if (TrimSpaces(text).isEmpty()) return;
    AddTalkText(c, text, 44);
    PushStripLine(c, text);
}

}  // namespace lanyu
