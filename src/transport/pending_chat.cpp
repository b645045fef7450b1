// Stand-in until incoming chat is built.
#include "client/client.h"
#include "transport/transport.h"

namespace lanyu {

// Will handle the body of a chat frame (text, phrases, emoticons, bubbles).
void GetMsgChat(Client&) {}

}  // namespace lanyu
