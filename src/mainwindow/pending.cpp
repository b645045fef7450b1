// Least definitions of main-window procedures still being built; each goes when
// the real one lands.
#include "chat/chat.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"

namespace lanyu {

// Will show ImgShuffle and LblShuffle, start TimerShuffle and show WebBrowser2.
void StartShuffleBanner(Client&) {}
// Will hide the banner, stop TimerShuffle and hide WebBrowser2.
void HideShuffleBanner(Client&) {}
// Will return the table's controls and windows to idle.
void IdleTableView(Client&) {}
}  // namespace lanyu
