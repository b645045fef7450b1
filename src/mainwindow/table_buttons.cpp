// Pictures of the table buttons that other subsystems ask for.
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"
#include "shared/pictures.h"

namespace lanyu {

void ShowStartButtonForConnect(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->AnNiu.exists(2)) LoadResGif(c, c.st.net.PicIdTable1(4).toInt(), "GIF", f->AnNiu(2));
    f->Time_Img.setVisible(false);
    f->Number.setVisible(false);
}

}  // namespace lanyu
