// Pictures of the goods shop's and the jade exchange's own design (not
// numbered resources): backgrounds, the cell frame and the selection frame.
#pragma once

#include <QImage>

namespace lanyu::economy_design {

// The goods shop window, 435 x 310, with its title and the cell and detail areas.
QImage goodsBackground();
// The 58 x 71 frame around the selected goods cell.
QImage goodsSelection();
// The jade-exchange window, 520 x 484, with its title band.
QImage exchangeBackground();
// The 102 x 102 frame of a prize cell.
QImage exchangeCell();

}  // namespace lanyu::economy_design
