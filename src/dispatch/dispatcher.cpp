// MsgProcess: every server command reaches its handler here.
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "match/match.h"
#include "client/client.h"
#include "shared/lobby_link.h"

namespace lanyu {

namespace {

// Commands without a handler of their own go to the props plug-in, or nowhere.
void ForwardToPlugin(Client& c) {
    if (c.st.economy.Prop_GameDllState > 0) PropPlugin_Rec_MSG(c, c.st.shared.Msg);
}

// The switch reads info.cmd, while MsgProcess checks byte 3 of the frame to decide on the echo
// bytes.
void RunHandler(Client& c, CmdRec& info) {
    Frame& msg = c.st.shared.Msg;
    switch (info.cmd) {
    case 1: OnDeal(c); break;
    case 2: OnDiscard(c); break;
    case 3: OnSeatName(c); break;
    case 4: OnNewHand(c); break;
    case 5: OnDraw(c); break;
    case 6: OnTurnOptions(c); break;
    case 7: OnAction(c); break;
    case 9: OnHandScore(c); break;
    case 10: OnBaoTile(c); break;
    case 13: OnStartCountdown(c); break;
    case 15: OnOtherTiles(c); break;
    case 16: OnRoundEnd(c); break;
    case 17: OnResult(c); break;
    case 18: OnLoginReply(c); break;
    case 19: break;  // chat was handled whole by the intake
    case 20: OnSeated(c); break;
    case 21: OnDeparture(c); break;
    case 22: OnQuitMidHand(c); break;
    case 23: OnReady(c); break;
    case 29: OnReconnectReply(c); break;
    case 40: OnRestore(c); break;
    case 41: OnDealerSetUp(c); break;
    case 44:
    case 45: ForwardToPlugin(c); break;
    case 46:
        // Command 46 sets PropMsg46 before forwarding, and is dropped when the plug-in is off.
        if (c.st.economy.Prop_GameDllState > 0) {
            c.st.economy.PropMsg46 = true;
            PropPlugin_Rec_MSG(c, msg);
        }
        break;
    case 47: MsgDecode_47(c, msg); break;
    default:
        // Commands 72 to 99 go to the match decoder; any other unlisted command, 71 included, goes
        // to the plug-in.
        if (info.cmd >= 72 && info.cmd <= 99)
            MatchMsgDecode(c, msg);
        else
            ForwardToPlugin(c);
    }
}

}  // namespace

void MsgProcess(Client& c, CmdRec& info) {
    const Frame& msg = c.st.shared.Msg;
    const uint8_t cmd = msg[3];
    // Bytes 260 and 261 are kept as echo bytes for every command except 29 and 71 to 99, before
    // the handler runs.
    if (cmd != 29 && !(cmd >= 71 && cmd <= 99)) {
        c.st.net.EchoBytes[0] = msg[260];
        c.st.net.EchoBytes[1] = msg[261];
    }
    // A RuntimeFault from any handler, such as a checked read past the frame, brings back the
    // lobby window and ends the client as failed.
    try {
        RunHandler(c, info);
    } catch (const RuntimeFault&) {
        RestoreLobbyWindow(c);
        c.End("fault in the dispatcher", kEndFailed);
    }
}

}  // namespace lanyu
