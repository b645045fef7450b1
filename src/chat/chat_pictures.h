// Pictures of the chat windows' own design: the backgrounds of the message,
// phrase and emoticon windows and the four speech-bubble pictures.
#pragma once

#include <QColor>
#include <QImage>

namespace lanyu::chatpics {

// The key colour of the bubble pictures: the pixel (0, 0) of each.
inline QColor bubbleKey() { return QColor(255, 0, 255); }

// Message window and phrase window backgrounds, 317 x 170, with a title band.
QImage talkBackground();
QImage huifuBackground();
// Emoticon picker background, 349 x 215.
QImage biaoqingBackground();
// The tab picture of the animated emoticons.
QImage biaoqingTab();
// Bubble picture of a screen side: 174 x 92, 198 x 92, 208 x 104, 208 x 104;
// everything outside the bubble in the key colour.
QImage speakBox(int side);

}  // namespace lanyu::chatpics
