// MsgProcess: every server command reaches its handler here.
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "match/match.h"
#include "transport/client.h"
#include "transport/lobby_link.h"

namespace lanyu {

namespace {

// Commands without an arm of their own go to the props plug-in, or nowhere.
void ForwardToPlugin(Client& c) {
    if (c.st.economy.Prop_GameDllState > 0) PropPlugin_Rec_MSG(c, c.st.shared.Msg);
}

void RunArm(Client& c, CmdRec& info) {
    Frame& msg = c.st.shared.Msg;
    switch (info.cmd) {
    case 1: MsgArm1(c); break;
    case 2: MsgArm2(c); break;
    case 3: MsgArm3(c); break;
    case 4: MsgArm4(c); break;
    case 5: MsgArm5(c); break;
    case 6: MsgArm6(c); break;
    case 7: MsgArm7(c); break;
    case 9: MsgArm9(c); break;
    case 10: MsgArm10(c); break;
    case 13: MsgArm13(c); break;
    case 15: MsgArm15(c); break;
    case 16: MsgArm16(c); break;
    case 17: MsgArm17(c); break;
    case 18: MsgArm18(c); break;
    case 19: break;  // chat was handled whole by the intake
    case 20: MsgArm20(c); break;
    case 21: MsgArm21(c); break;
    case 22: MsgArm22(c); break;
    case 23: MsgArm23(c); break;
    case 29: MsgArm29(c); break;
    case 40: MsgArm40(c); break;
    case 41: MsgArm41(c); break;
    case 44:
    case 45: ForwardToPlugin(c); break;
    case 46:
        if (c.st.economy.Prop_GameDllState > 0) {
            c.st.economy.PropMsg46 = true;
            PropPlugin_Rec_MSG(c, msg);
        }
        break;
    case 47: MsgDecode_47(c, msg); break;
    default:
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
    if (cmd != 29 && !(cmd >= 71 && cmd <= 99)) {
        c.st.net.EchoBytes[0] = msg[260];
        c.st.net.EchoBytes[1] = msg[261];
    }
    try {
        RunArm(c, info);
    } catch (const RuntimeFault&) {
        RestoreLobbyWindow(c);
        c.End("fault in the dispatcher");
    }
}

}  // namespace lanyu
