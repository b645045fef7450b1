// The artwork the Score and records windows carry themselves: their
// backgrounds and their close buttons. Drawn once in code.
#pragma once

#include <QImage>
#include <QSize>

namespace lanyu::records_design {

// Background of the Score window, 634 x 495, with its caption and the panel
// under the four columns.
QImage scoreBackground();
inline constexpr QSize kScoreBackgroundSize{634, 495};
// Background of the records window, 666 x 482, with its caption.
QImage recordsBackground();
inline constexpr QSize kRecordsBackgroundSize{666, 482};
// An 18 x 18 close button; hover true for the lit one.
QImage closeButton(bool hover);

}  // namespace lanyu::records_design
