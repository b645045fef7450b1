/*
 * Implements the forms model: key and button translation, windowless items, the Surface that draws
 * them and routes the mouse to them, and the windowed PictureBox and Form. Items register with
 * their Surface when constructed and unregister when destroyed. Geometry stays in units and is
 * turned into pixels by toPixels only when painting. A Surface paints its fill, then its
 * background picture, then the visible items by depth, and gives each press to the topmost hit
 * item, which then holds the mouse until release. Every mouse, resize, close and key handler runs
 * through RunGuarded with the LastGuard of the nearest Form.
 */
#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lanyu {

// ---- keys and buttons ------------------------------------------------------------

int KeyCodeOf(int k, Qt::KeyboardModifiers mods) {
    // Keypad digits are checked first: with KeypadModifier, Qt::Key_5 gives kKeyNumpad0 + 5 = 101
    // instead of kKey0 + 5 = 53.
    if (mods & Qt::KeypadModifier && k >= Qt::Key_0 && k <= Qt::Key_9) return kKeyNumpad0 + (k - Qt::Key_0);
    // Letters map by offset: Qt::Key_C is two past Key_A, so it gives kKeyA + 2 = 67.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return kKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return kKey0 + (k - Qt::Key_0);
    // F12 is eleven past F1, so it gives kKeyF1 + 11 = 123, which is kKeyF12.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return kKeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return kKeyBack;
        case Qt::Key_Tab: return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Shift: return kKeyShift;
        case Qt::Key_Control: return kKeyControl;
        // Alt maps to kKeyMenu (18).
        case Qt::Key_Alt: return kKeyMenu;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Space: return kKeySpace;
        case Qt::Key_PageUp: return kKeyPageUp;
        case Qt::Key_PageDown: return kKeyPageDown;
        case Qt::Key_End: return kKeyEnd;
        case Qt::Key_Home: return kKeyHome;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        case Qt::Key_Insert: return kKeyInsert;
        case Qt::Key_Delete: return kKeyDelete;
        // Other keys give 0, and handleKeyUnguarded then calls neither KeyDown nor KeyUp.
        default: return 0;
    }
}

// Shift+Alt gives 1 | 4 = 5; other modifiers such as Meta add nothing.
int ModifierBitsOf(Qt::KeyboardModifiers mods) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= kShiftBit;
    if (mods & Qt::ControlModifier) s |= kCtrlBit;
    if (mods & Qt::AltModifier) s |= kAltBit;
    return s;
}

// Only left, right and middle count; a press of any other button gives 0.
int ButtonBitsOf(Qt::MouseButtons b) {
    int v = 0;
    if (b & Qt::LeftButton) v |= kLeftButton;
    if (b & Qt::RightButton) v |= kRightButton;
    if (b & Qt::MiddleButton) v |= kMiddleButton;
    return v;
}

// ---- Item ----------------------------------------------------------------------

Item::Item(Surface* parent) : parent_(parent) {
    // Registering puts the item at the front of its surface's draw list; with a null parent the
    // item is never listed or painted.
    if (parent_) parent_->add(this);
}

Item::~Item() {
    // The Surface destructor nulls parent_ for items that outlive it, so this is skipped after the
    // surface is gone.
    if (parent_) parent_->remove(this);
}

// The mutable fields let const readers such as Width() and hitTest() trigger the measurement,
// which runs once per sizeFromContentLater call.
void Item::settle() const {
    if (!sizePending_) return;
    sizePending_ = false;
    const QSizeF size = measuredSize();
    width_ = size.width();
    height_ = size.height();
}

void Item::setLeft(double v) { Move(v, top_); }
void Item::setTop(double v) { Move(left_, v); }
void Item::setWidth(double v) { Move(left_, top_, v); }
// The -1 width leaves the current width alone, since Move only applies dimensions >= 0.
void Item::setHeight(double v) { Move(left_, top_, -1, v); }

void Item::Move(double left, double top, double width, double height) {
    // A size given replaces one still to be worked out, dimension by dimension.
    if (width >= 0 && height >= 0)
        sizePending_ = false;
    else if (width >= 0 || height >= 0)
        settle();
    // When only one dimension was given, settle() has already measured the other, so the measured
    // value survives the assignments below.
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    Refresh();
}

void Item::setVisible(bool v) {
    // An unchanged visibility returns early, so the container is not repainted.
    if (visible_ == v) return;
    visible_ = v;
    Refresh();
}

void Item::ZOrder(int position) {
    if (!parent_) return;
    // Any position other than 0 sends the item to the back.
    position == 0 ? parent_->raise(this) : parent_->lower(this);
}

void Item::Refresh() {
    // The whole container widget is repainted, not just the item's rectangle.
    if (parent_) parent_->update();
}

bool Item::hitTest(double x, double y) const {
    settle();
    // The box is half-open: with an item of width 150 at left 0 and another at left 150, x = 150
    // is hit only by the second.
    return x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
}

void Item::copyBaseTo(Item& o) const {
    // Settling first gives the copy the measured size. Depth is not copied: the copy keeps the
    // front depth it got when it was constructed.
    settle();
    o.Name = Name;
    o.Tag = Tag;
    o.ToolTipText = ToolTipText;
    o.left_ = left_;
    o.top_ = top_;
    o.width_ = width_;
    o.height_ = height_;
    o.enabled_ = enabled_;
    o.visible_ = false;
    o.MouseDown = MouseDown;
    o.MouseUp = MouseUp;
    o.MouseMove = MouseMove;
    o.Click = Click;
    o.DblClick = DblClick;
}

// ---- Image -----------------------------------------------------------------------

void Image::setPicture(const QImage& img) {
    // The picture it already shows, drawn the same way at the same size,
    // changes nothing on screen and is not repainted: a blinking button sets
    // its picture every few ticks, and a repaint redraws its whole window.
    const bool same = img.cacheKey() == picture_.cacheKey() && Stretch == shownStretched_;
    picture_ = img;
    shownStretched_ = Stretch;
    // Without Stretch the item takes the picture's size in container units: a 40x20 image on a
    // twips surface gives 600x300.
    if (!Stretch && container()) {
        const double u = container()->unitsPerPixel();
        const double width = img.width() * u, height = img.height() * u;
        // Returns before Move, whose Refresh would repaint the window.
        if (same && Width() == width && Height() == height) return;
        Move(Left(), Top(), width, height);
    } else if (!same) {
        // With Stretch or no container the size is kept, and only a changed picture is repainted.
        Refresh();
    }
}

std::unique_ptr<Item> Image::clone() const {
    // The clone is built on the same container, which registers it at the front.
    auto c = std::make_unique<Image>(container());
    copyBaseTo(*c);
    c->Stretch = Stretch;
    c->picture_ = picture_;
    c->shownStretched_ = shownStretched_;
    return c;
}

void Image::paint(QPainter& p, const QRectF& px) const {
    // A null picture draws nothing, so the item is transparent.
    if (picture_.isNull()) return;
    // With Stretch the picture fills the rounded pixel box; otherwise it is drawn at its own pixel
    // size from the box's top left.
    if (Stretch)
        p.drawImage(px.toRect(), picture_);
    else
        p.drawImage(px.topLeft().toPoint(), picture_);
}

// ---- Label -----------------------------------------------------------------------

void Label::setCaption(const QString& s) {
    caption_ = s;
    // Without AutoSize or a container the size stays as it was, and the new caption is only
    // repainted.
    if (AutoSize && container()) {
        // Measured with this text, font and scale when the size is first
        // needed: a hidden label's font is not loaded before it is shown.
        measureText_ = s;
        measureFont_ = Font;
        measureUnits_ = container()->unitsPerPixel();
        sizeFromContentLater();
    }
    Refresh();
}

QSizeF Label::measuredSize() const {
    const QFontMetricsF fm(measureFont_);
    // Both sides are rounded up to whole pixels, then converted: text 52.3 px wide on a twips
    // surface gives 53 * 15 = 795.
    return {std::ceil(fm.horizontalAdvance(measureText_)) * measureUnits_, std::ceil(fm.height()) * measureUnits_};
}

std::unique_ptr<Item> Label::clone() const {
    auto c = std::make_unique<Label>(container());
    copyBaseTo(*c);
    c->ForeColor = ForeColor;
    c->BackColor = BackColor;
    c->BackStyle = BackStyle;
    c->Alignment = Alignment;
    c->WordWrap = WordWrap;
    c->AutoSize = AutoSize;
    c->Font = Font;
    c->caption_ = caption_;
    return c;
}

void Label::paint(QPainter& p, const QRectF& px) const {
    // Only BackStyle 1 fills the box before the text; any other value leaves what lies beneath.
    if (BackStyle == 1) p.fillRect(px, BackColor);
    p.setPen(ForeColor);
    p.setFont(Font);
    // The bool multiplies the flag: true adds Qt::TextWordWrap, false adds 0.
    int flags = Qt::AlignTop | Qt::TextWordWrap * WordWrap;
    // Any Alignment other than 1 or 2 falls back to left.
    flags |= Alignment == 1 ? Qt::AlignRight : Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(px, flags, caption_);
}

// ---- Shape and Line ----------------------------------------------------------------

std::unique_ptr<Item> Shape::clone() const {
    auto c = std::make_unique<Shape>(container());
    copyBaseTo(*c);
    c->ShapeKind = ShapeKind;
    c->BorderColor = BorderColor;
    c->BorderWidth = BorderWidth;
    c->BorderStyle = BorderStyle;
    c->FillColor = FillColor;
    c->FillStyle = FillStyle;
    c->BackColor = BackColor;
    c->BackStyle = BackStyle;
    return c;
}

void Shape::paint(QPainter& p, const QRectF& px) const {
    QRectF r = px;
    // Square kinds (1, 3, 5) shrink to the largest centred square: a 100x60 box gives a 60x60
    // square, 20 px in from the left.
    if (ShapeKind == 1 || ShapeKind == 3 || ShapeKind == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // BorderWidth goes to the pen unscaled, so it is in pixels whatever the scale mode.
    p.setPen(BorderStyle == 0 ? QPen(Qt::NoPen) : QPen(BorderColor, BorderWidth));
    // FillStyle 0 fills with FillColor; otherwise an opaque BackStyle paints BackColor; else the
    // shape is hollow.
    if (FillStyle == 0)
        p.setBrush(FillColor);
    else if (BackStyle == 1)
        p.setBrush(BackColor);
    else
        p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps a one-pixel pen inside the box instead of straddling its edge.
    const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
    switch (ShapeKind) {
        case 2:
        case 3: p.drawEllipse(inner); break;
        case 4:
        // The corner radius is an eighth of each side: an 80x40 box gets radii of 10 and 5.
        case 5: p.drawRoundedRect(inner, r.width() / 8, r.height() / 8); break;
        // Kinds 0 and 1 and any unknown kind draw a rectangle.
        default: p.drawRect(inner); break;
    }
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The box is the endpoints' bounding box: (300,200) to (100,50) gives left 100, top 50, width
    // 200, height 150. The endpoints keep their order for painting.
    Move(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
}

std::unique_ptr<Item> Line::clone() const {
    auto c = std::make_unique<Line>(container());
    copyBaseTo(*c);
    c->x1_ = x1_;
    c->y1_ = y1_;
    c->x2_ = x2_;
    c->y2_ = y2_;
    c->BorderColor = BorderColor;
    c->BorderWidth = BorderWidth;
    return c;
}

// The box is ignored; each endpoint is rounded to pixels on its own, and zero size makes toPixels
// round only the position.
void Line::paint(QPainter& p, const QRectF&) const {
    if (!container()) return;
    const QRectF a = container()->toPixels(x1_, y1_, 0, 0);
    const QRectF b = container()->toPixels(x2_, y2_, 0, 0);
    p.setPen(QPen(BorderColor, BorderWidth));
    p.drawLine(a.topLeft(), b.topLeft());
}

// ---- Surface ---------------------------------------------------------------------

Surface::Surface(QWidget* self, ScaleMode mode) : self_(self), mode_(mode) {
    // Tracking delivers mouseMove with no button held, so MouseMove handlers also run on hover.
    self_->setMouseTracking(true);
}

Surface::~Surface() {
    // Detaching the remaining items stops their destructors from calling remove on a destroyed
    // surface.
    for (Item* it : items_) it->parent_ = nullptr;
}

void Surface::setScaleMode(ScaleMode m) {
    mode_ = m;
    // Stored item geometry is not converted; the same numbers are read in the new units at the
    // next paint.
    update();
}

QRectF Surface::toPixels(double left, double top, double width, double height) const {
    const double u = unitsPerPixel();
    // Each value is rounded on its own: left 100 and width 100 in twips each give 7 px (6.67
    // rounded).
    return QRectF(std::round(left / u), std::round(top / u), std::round(width / u), std::round(height / u));
}

QPointF Surface::toUnits(const QPointF& px) const { return px * unitsPerPixel(); }

const std::vector<Item*>& Surface::items() const {
    if (restack_) {
        // Depths are unique, since add and raise take ++front_ and lower takes --back_, so the
        // unstable sort still gives a single order.
        std::sort(items_.begin(), items_.end(), [](const Item* a, const Item* b) { return a->depth_ < b->depth_; });
        restack_ = false;
    }
    return items_;
}

Item* Surface::itemAt(double x, double y) const {
    const std::vector<Item*>& list = items();
    // Walking from the front makes the topmost hit win; Shape and Line always fail hitTest, so
    // they never hide the items beneath them.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Item* item = *it;
        if (item->visible_ && item->enabled_ && item->hitTest(x, y)) return item;
    }
    return nullptr;
}

void Surface::setSurfacePicture(const QImage& img) {
    // Clearing the draw function cancels a pending picture, so it cannot replace this one later.
    drawPicture_ = nullptr;
    drawSize_ = QSize();
    picture_ = img;
    update();
}

void Surface::setSurfacePictureLater(std::function<QImage()> draw) {
    picture_ = QImage();
    drawPicture_ = std::move(draw);
    drawSize_ = QSize();
    update();
}

const QImage& Surface::surfacePicture() const {
    // The draw function runs at most once: it and drawSize_ are cleared after use, and later calls
    // return the stored image.
    if (drawPicture_) {
        picture_ = drawPicture_();
        drawPicture_ = nullptr;
        if (drawSize_.isValid() && !picture_.isNull() && picture_.size() != drawSize_)
            picture_ = picture_.scaled(drawSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        drawSize_ = QSize();
    }
    return picture_;
}

void Surface::paintSurface(QPainter& p) const {
    // An invalid colour skips the fill, leaving the widget's own background.
    if (SurfaceBackColor.isValid()) p.fillRect(self_->rect(), SurfaceBackColor);
    if (const QImage& picture = surfacePicture(); !picture.isNull()) p.drawImage(QPoint(0, 0), picture);
    for (const Item* item : items()) {
        if (!item->visible_) continue;
        p.save();
        // Settling here measures auto-sized labels when they are painted.
        item->settle();
        item->paint(p, toPixels(item->left_, item->top_, item->width_, item->height_));
        p.restore();
    }
}

void Surface::add(Item* it) {
    // The new depth is larger than every other, so appending it keeps the list sorted and needs no
    // restack.
    it->depth_ = ++front_;
    items_.push_back(it);
    update();
}

void Surface::remove(Item* it) {
    // Items mostly go in the reverse order of their coming.
    const auto found = std::find(items_.rbegin(), items_.rend(), it);
    // std::next(found).base() is the forward iterator to the element that the reverse iterator
    // points at.
    if (found != items_.rend()) items_.erase(std::next(found).base());
    // Dropping the capture keeps the coming release from reaching a destroyed item.
    if (captured_ == it) captured_ = nullptr;
    update();
}

// Moving an item in the draw list also ends its hold on the mouse.
void Surface::raise(Item* it) {
    if (captured_ == it) captured_ = nullptr;
    // An item already at the front keeps its depth, so the list is not sorted again.
    if (it->depth_ != front_) {
        it->depth_ = ++front_;
        restack_ = true;
    }
    update();
}

void Surface::lower(Item* it) {
    if (captured_ == it) captured_ = nullptr;
    // Otherwise the item gets a depth below all others: the first lower gives -1, the next -2.
    if (it->depth_ != back_ || back_ == 0) {
        it->depth_ = --back_;
        restack_ = true;
    }
    update();
}

void Surface::update() { self_->update(); }

namespace {
void fire(const MouseHandler& h, QMouseEvent* e, int button, double x, double y) {
    // An empty handler is skipped; the modifiers are read from the event.
    if (h) h(button, ModifierBitsOf(e->modifiers()), x, y);
}
}  // namespace

void Surface::mousePress(QMouseEvent* e) {
    RunGuarded(LastGuardOf(self_), [&] { mousePressUnguarded(e); });
}

void Surface::mousePressUnguarded(QMouseEvent* e) {
    // The pointer is converted to units; item handlers get it relative to the item's left and top.
    const QPointF u = toUnits(e->position());
    const int button = ButtonBitsOf(e->button());
    Item* item = itemAt(u.x(), u.y());
    // The hit item, or the surface when nothing is hit, holds the mouse until release, so moves
    // outside it still go to it.
    captured_ = item;
    surfaceCaptured_ = !item;
    if (item)
        fire(item->MouseDown, e, button, u.x() - item->left_, u.y() - item->top_);
    else
        fire(MouseDown, e, button, u.x(), u.y());
}

void Surface::mouseRelease(QMouseEvent* e) {
    RunGuarded(LastGuardOf(self_), [&] { mouseReleaseUnguarded(e); });
}

void Surface::mouseReleaseUnguarded(QMouseEvent* e) {
    const QPointF u = toUnits(e->position());
    const int button = ButtonBitsOf(e->button());
    // The capture is cleared before any handler runs, so a handler sees no hold left over from
    // this press.
    Item* item = captured_;
    const bool onSurface = surfaceCaptured_;
    captured_ = nullptr;
    surfaceCaptured_ = false;
    if (item) {
        fire(item->MouseUp, e, button, u.x() - item->left_, u.y() - item->top_);
        // The handler may have unloaded the item; it must still be in the list.
        if (std::find(items_.rbegin(), items_.rend(), item) != items_.rend() && item->hitTest(u.x(), u.y()) &&
            item->Click)
            item->Click();
    } else if (onSurface) {
        // After a press on the surface, MouseUp and Click fire wherever the pointer is released.
        fire(MouseUp, e, button, u.x(), u.y());
        if (Click) Click();
    }
}

void Surface::mouseMove(QMouseEvent* e) {
    RunGuarded(LastGuardOf(self_), [&] { mouseMoveUnguarded(e); });
}

void Surface::mouseMoveUnguarded(QMouseEvent* e) {
    const QPointF u = toUnits(e->position());
    const int buttons = ButtonBitsOf(e->buttons());
    // A holder receives every move; with none, the item under the pointer gets it. The bits give
    // all buttons held, not one.
    Item* item = captured_ ? captured_ : (surfaceCaptured_ ? nullptr : itemAt(u.x(), u.y()));
    if (item)
        fire(item->MouseMove, e, buttons, u.x() - item->left_, u.y() - item->top_);
    else
        fire(MouseMove, e, buttons, u.x(), u.y());
}

void Surface::mouseDoubleClick(QMouseEvent* e) {
    RunGuarded(LastGuardOf(self_), [&] { mouseDoubleClickUnguarded(e); });
}

void Surface::mouseDoubleClickUnguarded(QMouseEvent* e) {
    const QPointF u = toUnits(e->position());
    // No capture is set here, so the following release finds no holder and fires neither MouseUp
    // nor Click.
    Item* item = itemAt(u.x(), u.y());
    if (item) {
        if (item->DblClick) item->DblClick();
    } else if (DblClick) {
        DblClick();
    }
}

// ---- Placement and PictureBox ------------------------------------------------------

void Placement::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    if (container_) {
        // With a container its scale mode gives the units; without one they are screen twips: 1500
        // gives 100 px.
        self_->setGeometry(container_->toPixels(left_, top_, width_, height_).toRect());
    } else {
        const double u = kTwipsPerPixel;
        self_->setGeometry(QRect(int(std::round(left_ / u)), int(std::round(top_ / u)),
                                 int(std::round(width_ / u)), int(std::round(height_ / u))));
    }
}

PictureBox::PictureBox(Surface* container, ScaleMode mode)
    : QWidget(container ? container->widget() : nullptr), Surface(this, mode), Placement(this, container) {}

void PictureBox::setPicture(const QImage& img) {
    setSurfacePicture(img);
    if (AutoSize) {
        const double u = container() ? container()->unitsPerPixel() : kTwipsPerPixel;
        // A 40x20 picture in a twips container gives a 600x300 box.
        Move(Left(), Top(), img.width() * u, img.height() * u);
    }
}

void PictureBox::setPictureLater(std::function<QImage()> draw) {
    if (AutoSize)
        setPicture(draw());
    else
        setSurfacePictureLater(std::move(draw));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSurface(p);
}

// ---- Form ----------------------------------------------------------------------

Form::Form(ScaleMode mode, QWidget* parent) : QWidget(parent, Qt::Window), Surface(this, mode) {
    // The filter is installed on the application, so key events for every widget reach
    // eventFilter, which keeps only this window's.
    qApp->installEventFilter(this);
}

Form::~Form() { qApp->removeEventFilter(this); }

void Form::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    // Forms are placed in screen twips whatever their scale mode: left 1500 gives 100 px.
    const double u = kTwipsPerPixel;
    setGeometry(QRect(int(std::round(left_ / u)), int(std::round(top_ / u)), int(std::round(width_ / u)),
                      int(std::round(height_ / u))));
}

// A form 400 px wide in twips gives 6000.
double Form::ScaleWidth() const { return width() * unitsPerPixel(); }
double Form::ScaleHeight() const { return height() * unitsPerPixel(); }

void Form::setBorderless(bool on) {
    setWindowFlag(Qt::FramelessWindowHint, on);
}

int Form::WindowState() const {
    // Minimised is checked first, so a state that is both gives 1.
    if (windowState() & Qt::WindowMinimized) return 1;
    if (windowState() & Qt::WindowMaximized) return 2;
    return 0;
}

void Form::setWindowStateCode(int s) {
    // Any code other than 1 or 2 gives the normal state.
    setWindowState(s == 1 ? Qt::WindowMinimized : s == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void Form::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSurface(p);
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (Resize) RunGuarded(LastGuardOf(this), [&] { Resize(); });
}

void Form::closeEvent(QCloseEvent* e) {
    // QueryUnload may set cancel to nonzero; Unload is then skipped and the close is ignored, so
    // the window stays open.
    int cancel = 0;
    RunGuarded(LastGuardOf(this), [&] {
        if (QueryUnload) QueryUnload(cancel);
        if (!cancel && Unload) Unload();
    });
    if (cancel)
        e->ignore();
    else
        e->accept();
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    // Returning false lets every other event through untouched.
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    // Only the widget that has the key gets it; the filter sees the event once.
    // An unhandled key climbs to the parents: take it only where it starts.
    QWidget* focus = QApplication::focusWidget();
    const bool start = focus ? w == focus : w == this;
    if (!start) return false;
    // Without KeyPreview only keys that start at the form itself reach its handlers; keys of its
    // controls pass by.
    if (w != this && !KeyPreview) return false;
    // A key eaten here is stopped before it reaches the widget.
    return handleKey(static_cast<QKeyEvent*>(e));
}

bool Form::handleKey(QKeyEvent* e) {
    bool eaten = false;
    RunGuarded(LastGuardOf(this), [&] { eaten = handleKeyUnguarded(e); });
    return eaten;
}

bool Form::handleKeyUnguarded(QKeyEvent* e) {
    int code = KeyCodeOf(e->key(), e->modifiers());
    const int shift = ModifierBitsOf(e->modifiers());
    if (e->type() == QEvent::KeyRelease) {
        if (!KeyUp || !code) return false;
        KeyUp(code, shift);
        // The code is passed by reference; a handler that sets it to 0 eats the key.
        return code == 0;
    }
    bool eaten = false;
    if (KeyDown && code) {
        KeyDown(code, shift);
        eaten = code == 0;
    }
    // KeyPress runs only when KeyDown left the key and the event carries text; its first UTF-16
    // unit is the KeyAscii: 'a' gives 97.
    if (!eaten && KeyPress && !e->text().isEmpty()) {
        int ascii = e->text().at(0).unicode();
        KeyPress(ascii);
        eaten = ascii == 0;
    }
    return eaten;
}

// ---- The last guard -----------------------------------------------------------

const LastGuardAction* LastGuardOf(const QWidget* w) {
    // Walks this window and the windows that own it, upward, taking the first Form with a
    // LastGuard set.
    for (const QWidget* win = w ? w->window() : nullptr; win;
         win = win->parentWidget() ? win->parentWidget()->window() : nullptr)
        if (auto* form = dynamic_cast<const Form*>(win); form && form->LastGuard) return &form->LastGuard;
    // Otherwise any top-level Form with a guard, in Qt's list order; null when there is none.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<const Form*>(top); form && form->LastGuard) return &form->LastGuard;
    return nullptr;
}

}  // namespace lanyu
