// Least definitions of main-window procedures still being built; each goes when
// the real one lands.
#include "mainwindow/mainwindow.h"

namespace lanyu {

// Will load PicIdTable1(4) onto AnNiu(2) and hide Time_Img and Number.
void ShowStartButtonForConnect(Client&) {}

}  // namespace lanyu
