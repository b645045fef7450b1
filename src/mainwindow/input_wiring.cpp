// Hands the controls of the table the local player's input handlers: tiles,
// claim bar and choosers, table buttons, caption buttons, table pictures and
// hot keys.
#include <QEvent>
#include <QMouseEvent>

#include "mainwindow/claim_bar.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"

namespace lanyu {

namespace {

// Over anything but a playable tile the table shows the arrow again; the
// tiles' own mouse-move handler sets their pointer after this.
class PointerReset : public QObject {
public:
    PointerReset(MainForm& f) : QObject(&f.Pic1), f_(f) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseMove) return false;
        const QPointF u = f_.Pic1.toUnits(static_cast<QMouseEvent*>(e)->position());
        Item* item = f_.Pic1.itemAt(u.x(), u.y());
        const bool tile = item && f_.MJ_Image.exists(item->Index) && &f_.MJ_Image(item->Index) == item;
        if (!tile) f_.Pic1.unsetCursor();
        return false;
    }

private:
    MainForm& f_;
};

template <class T, class H>
void onClick(Client& c, ControlArray<T>& array, H handler) {
    array.forEach([&c, handler](T& element) {
        const auto index = static_cast<int16_t>(element.Index);
        element.Click = [&c, handler, index] { handler(c, index); };
    });
}

}  // namespace

void WireInputHandlers(Client& c) {
    MainForm& f = *c.mainForm;
    f.MJ_Image.forEach([&c](Image& tile) {
        const auto index = static_cast<int16_t>(tile.Index);
        tile.MouseMove = [&c, index](int, int, double, double) { MJ_Image_MouseMove(c, index); };
        tile.MouseDown = [&c, index](int button, int, double, double) {
            MJ_Image_MouseDown(c, index, static_cast<int16_t>(button));
        };
    });
    onClick(c, f.Operation, Operation_Click);
    onClick(c, f.Chi, Chi_Click);
    onClick(c, f.Gang, Gang_Click);
    onClick(c, f.FGang, FGang_Click);
    onClick(c, f.AnNiu, AnNiu_Click);
    f.AnNiu.forEach([&c](Image& b) {
        const auto index = static_cast<int16_t>(b.Index);
        b.MouseMove = [&c, index](int, int, double, double) { AnNiu_MouseMove(c, index); };
    });
    if (f.ImgClose.exists(0)) f.ImgClose(0).Click = [&c] { ImgClose_Click(c, 0); };
    if (f.ImgMin.exists(0)) f.ImgMin(0).Click = [&c] { ImgMin_Click(c, 0); };
    f.Pic1.MouseDown = [&c](int button, int, double, double) { Pic1_MouseDown(c, static_cast<int16_t>(button)); };
    f.Pic2.MouseUp = [&c](int button, int, double, double) { Pic2_MouseUp(c, static_cast<int16_t>(button)); };
    f.Pic1.installEventFilter(new PointerReset(f));
    WireHotKeys(c);
}

}  // namespace lanyu
