// Pictures that belong to the windows' own design rather than to the picture
// resources: the frame of the main window, its caption buttons, the table
// backgrounds and the backgrounds of the small windows. Drawn once in code.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>

namespace lanyu::design {

enum class CaptionButton { Close, Minimise };

// The small windows' font: SimSun, or WenQuanYi Zen Hei where it is missing.
QFont uiFont(double points, bool bold = false);
// A small window's plate: a framed brown panel under a red band band pixels
// high, titles left to the caller.
QImage plate(int w, int h, int band);

// Frame picture of the main window, 46 x 220 pixels: corners in the 8 x 20
// pixel top band and the 8 x 8 bottom corners, edges between them.
QImage skin();
// A 16 x 16 caption button; state 0 normal, 1 hover, 2 pressed.
QImage captionButton(CaptionButton which, int state);
// The window icon.
QImage icon();
// The table at 1024 x 768 and at 800 x 600.
QImage table();
QImage smallTable();
// Background of the rules window (345 x 537) with its title band.
QImage ruleBackground();
// The rules window's close button, as designed (21 x 21).
QImage ruleClose();
// Background of the sound switches window (222 x 330) with the four titles.
QImage vosSetBackground();
// Background of the player card (238 x 341) with the nine line titles.
QImage informationBackground();
// The seat-shuffle banner's plate (240 x 36), on which its text runs.
QImage shuffleBanner();
// The hand pointer of the caption buttons.
QCursor handCursor();

}  // namespace lanyu::design
