// Game state kept by this subsystem; part of GameState.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "client/records.h"

namespace lanyu {

class TalkForm;
class HuifuForm;
class BiaoqingForm;
class SpeakBoxForm;

struct ChatState {
    ChatState();
    ~ChatState();  // the windows below are complete only in the chat library
    ChatState(const ChatState&) = delete;
    ChatState& operator=(const ChatState&) = delete;

    // ---- the private line: set by a click on another player's avatar ----
    QString PrivatePrefix;        // "你对" & addressee & "说 ：", or empty
    uint8_t PrivateSeat = 0;      // the addressee's seat bit
    // ---- the chat box ----
    bool ChatFocused = false;     // the box has the keyboard focus
    QString ChatSaved;            // the box text before a Backspace inside the prefix
    // ---- the emoticon picker ----
    BoundedArray<int16_t, 0, 1> BqPage;  // element 0: the page shown, 1 to 3
    // ---- Alt then C in the message window ----
    BoundedArray<int16_t, 0, 1> ChatColor;
    // ---- the word filter's four personal names (settings) ----
    bool FilterNamesRead = false;
    BoundedArray<QString, 0, 3> FilterNames;

    // ---- floating windows, loaded on first use ----
    std::unique_ptr<TalkForm> Talk;
    std::unique_ptr<HuifuForm> huifu;
    std::unique_ptr<BiaoqingForm> frmBiaoqing;
    std::array<std::unique_ptr<SpeakBoxForm>, 4> SpeakBoxes;  // by screen side
};

}  // namespace lanyu
