// What the test props plug-in does and what it was asked: the tests reach it
// through the plug-in's exported LanyuTestPluginScript().
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "economy/props_plugin.h"

namespace lanyu::test {

struct TestPluginScript {
    // Answers.
    bool initdll = true;
    bool throwInInitdll = false;
    bool chests = false;
    ChestLayout layout;
    std::deque<PropSendItem> items;  // handed out one per GetSendBuff
    std::function<void()> onGetSendBuff;  // runs at each GetSendBuff, before the item is handed out
    int32_t scoreReady = 0;          // GetScoreInfo's answer
    PropSettlement settlement;
    bool userinfo = true;
    // What the host asked, in order ("Initdll scale=1 arg15=7", "ClearUser 2", ...).
    std::vector<std::string> calls;
    std::vector<std::array<uint8_t, 272>> frames;  // Rec_MSG
    int objects = 0;                               // objects made by the factory
};

using TestPluginScriptFn = TestPluginScript* (*)();
inline constexpr char kTestScriptSymbol[] = "LanyuTestPluginScript";

}  // namespace lanyu::test
