// The forms model: what the client's windows are made of.
//
// A Surface is a widget that holds windowless items (Image, Label, Shape, Line)
// in a draw list. It paints them back to front and hands mouse events to the
// topmost one under the pointer, so pictures can overlap freely on a
// form. Windowed controls (PictureBox, text boxes, lists, buttons,
// user controls) are real child widgets and therefore always lie above the
// windowless items of their container.
//
// Geometry is kept as double in the container's units (twips, 15 to a pixel,
// or pixels) and returned exactly as it was set; it is rounded only when
// painted. Top-level forms are placed in screen twips whatever their ScaleMode.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/fault.h"
#include "platform/last_guard.h"

namespace lanyu {

constexpr double kTwipsPerPixel = 15.0;

enum class ScaleMode { Twips, Pixels };

// Mouse button bits and modifier bits as the handlers receive them.
enum MouseButtonBits { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ModifierBits { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

// Key codes for the keys the client handles.
enum KeyCodes {
    kKeyBack = 8, kKeyTab = 9, kKeyReturn = 13, kKeyShift = 16, kKeyControl = 17,
    kKeyMenu = 18, kKeyEscape = 27, kKeySpace = 32, kKeyPageUp = 33, kKeyPageDown = 34,
    kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39,
    kKeyDown = 40, kKeyInsert = 45, kKeyDelete = 46, kKey0 = 48, kKeyA = 65,
    kKeyNumpad0 = 96, kKeyF1 = 112, kKeyF12 = 123
};

// Qt key event -> the client's key code (0 when the key has none) and modifier bits.
int KeyCodeOf(int qtKey, Qt::KeyboardModifiers mods);
int ModifierBitsOf(Qt::KeyboardModifiers mods);
int ButtonBitsOf(Qt::MouseButtons b);

using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

class Surface;

// ---- Windowless items ----------------------------------------------------------

class Item {
public:
    explicit Item(Surface* parent);
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    QString Name;
    int Index = -1;
    QString Tag;
    QString ToolTipText;  // shown by containers that show tool tips

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { settle(); return width_; }
    double Height() const { settle(); return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // Move: left and top always, width and height when given (>= 0).
    void Move(double left, double top, double width = -1, double height = -1);

    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }

    // 0 brings the item to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    void Refresh();
    Surface* container() const { return parent_; }

    // Copies this item's properties into a new item on the same surface
    // (used by control arrays); the copy starts hidden.
    virtual std::unique_ptr<Item> clone() const = 0;

    // The item's own events; coordinates relative to the item, container units.
    MouseHandler MouseDown, MouseUp, MouseMove;
    std::function<void()> Click, DblClick;

    virtual void paint(class QPainter& p, const QRectF& px) const = 0;
    // Whether this item takes the mouse at a point of the container (units).
    virtual bool hitTest(double x, double y) const;

protected:
    void copyBaseTo(Item& other) const;
    // An item whose size comes from its content (an auto-sized label's text)
    // may leave it to be worked out when the size is first needed: read,
    // painted, hit or changed. measuredSize() then gives it.
    void sizeFromContentLater() { sizePending_ = true; }
    virtual QSizeF measuredSize() const { return {width_, height_}; }

private:
    friend class Surface;
    void settle() const;
    Surface* parent_;
    double left_ = 0, top_ = 0;
    mutable double width_ = 0, height_ = 0;
    mutable bool sizePending_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    long long depth_ = 0;  // place in the container's draw list: larger is nearer the front
};

// A picture; without Stretch it takes the size of its picture.
class Image : public Item {
public:
    using Item::Item;
    void setPicture(const QImage& img);
    void setPicture(const QPixmap& pm) { setPicture(pm.toImage()); }
    void clearPicture() { setPicture(QImage()); }
    const QImage& Picture() const { return picture_; }
    bool Stretch = false;
    std::unique_ptr<Item> clone() const override;
    void paint(QPainter& p, const QRectF& px) const override;

private:
    QImage picture_;
    bool shownStretched_ = false;  // Stretch when the picture was last set
};

// Text, always plain.
class Label : public Item {
public:
    using Item::Item;
    void setCaption(const QString& s);
    const QString& Caption() const { return caption_; }
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;
    int BackStyle = 0;   // 0 transparent, 1 opaque
    int Alignment = 0;   // 0 left, 1 right, 2 centre
    bool WordWrap = false;
    bool AutoSize = false;
    QFont Font;
    std::unique_ptr<Item> clone() const override;
    void paint(QPainter& p, const QRectF& px) const override;

protected:
    QSizeF measuredSize() const override;

private:
    QString caption_;
    // What an auto-sized caption is measured with when its size is first needed.
    QString measureText_;
    QFont measureFont_;
    double measureUnits_ = 1;
};

// Rectangles and ovals; never take the mouse.
class Shape : public Item {
public:
    using Item::Item;
    int ShapeKind = 0;   // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
    QColor BorderColor = Qt::black;
    int BorderWidth = 1;
    int BorderStyle = 1;  // 0 transparent, 1 solid
    QColor FillColor = Qt::black;
    int FillStyle = 1;    // 0 solid, 1 transparent
    QColor BackColor = Qt::white;
    int BackStyle = 0;    // 0 transparent, 1 opaque
    std::unique_ptr<Item> clone() const override;
    void paint(QPainter& p, const QRectF& px) const override;
    bool hitTest(double, double) const override { return false; }
};

// A straight line from (X1, Y1) to (X2, Y2); never takes the mouse.
class Line : public Item {
public:
    using Item::Item;
    void setPoints(double x1, double y1, double x2, double y2);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    QColor BorderColor = Qt::black;
    int BorderWidth = 1;
    std::unique_ptr<Item> clone() const override;
    void paint(QPainter& p, const QRectF& px) const override;
    bool hitTest(double, double) const override { return false; }

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// ---- Surfaces: containers of windowless items ------------------------------------

class Surface {
public:
    Surface(QWidget* self, ScaleMode mode);
    virtual ~Surface();

    QWidget* widget() const { return self_; }
    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode m);
    double unitsPerPixel() const { return mode_ == ScaleMode::Twips ? kTwipsPerPixel : 1.0; }
    QRectF toPixels(double left, double top, double width, double height) const;
    QPointF toUnits(const QPointF& px) const;

    // Draw list, back to front.
    const std::vector<Item*>& items() const;
    // The topmost visible, enabled item that takes the mouse at (x, y) in units.
    Item* itemAt(double x, double y) const;

    // Background picture, drawn at the top left before the items.
    void setSurfacePicture(const QImage& img);
    // A background picture drawn by draw() only when it is first needed: when
    // the surface is painted or its picture is asked for.
    void setSurfacePictureLater(std::function<QImage()> draw);
    // Whether a picture given to setSurfacePictureLater is still to be drawn.
    bool surfacePicturePending() const { return bool(drawPicture_); }
    // The picture still to be drawn is drawn at this size (scaled smoothly,
    // whatever its proportions) when it is first needed.
    void fitSurfacePictureLater(QSize size) { drawSize_ = size; }
    const QImage& surfacePicture() const;
    QColor SurfaceBackColor;  // invalid: no fill

    // The surface's own mouse events (where no item takes the mouse), in units.
    MouseHandler MouseDown, MouseUp, MouseMove;
    std::function<void()> Click, DblClick;

    // Call from the widget's event handlers.
    void paintSurface(QPainter& p) const;
    void mousePress(class QMouseEvent* e);
    void mouseRelease(QMouseEvent* e);
    void mouseMove(QMouseEvent* e);
    void mouseDoubleClick(QMouseEvent* e);

private:
    friend class Item;
    // The handlers proper; the ones above run them under the last guard.
    void mousePressUnguarded(QMouseEvent* e);
    void mouseReleaseUnguarded(QMouseEvent* e);
    void mouseMoveUnguarded(QMouseEvent* e);
    void mouseDoubleClickUnguarded(QMouseEvent* e);
    void add(Item* it);
    void remove(Item* it);
    void raise(Item* it);
    void lower(Item* it);
    void update();

    QWidget* self_;
    ScaleMode mode_;
    // Items in the order they were added, put back to front by their depth
    // when the list is next read: bringing an item forward or back only gives
    // it a new depth, so a whole wall of tiles is stacked in linear time.
    mutable std::vector<Item*> items_;
    mutable bool restack_ = false;
    long long front_ = 0, back_ = 0;  // the depths of the front and back items so far
    mutable QImage picture_;
    mutable std::function<QImage()> drawPicture_;  // a picture not drawn yet
    mutable QSize drawSize_;                       // and the size it takes when drawn (invalid: its own)
    Item* captured_ = nullptr;   // item that took the last press, until release
    bool surfaceCaptured_ = false;
};

// Geometry of a windowed control in its container's units (screen twips for a
// top-level window).
class Placement {
public:
    Placement(QWidget* self, Surface* container) : self_(self), container_(container) {}
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) { Move(v, top_, width_, height_); }
    void setTop(double v) { Move(left_, v, width_, height_); }
    void setWidth(double v) { Move(left_, top_, v, height_); }
    void setHeight(double v) { Move(left_, top_, width_, v); }
    void Move(double left, double top, double width = -1, double height = -1);
    Surface* container() const { return container_; }

    QString Name;
    int Index = -1;
    QString Tag;

private:
    QWidget* self_;
    Surface* container_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// Any QWidget as a windowed control of a surface: Windowed<QLineEdit> and so on.
template <class W>
class Windowed : public W, public Placement {
public:
    explicit Windowed(Surface* container)
        : W(container ? container->widget() : nullptr), Placement(this, container) {}
    bool Visible() const { return !this->isHidden(); }
    void setVisible(bool v) override { W::setVisible(v); }
    bool Enabled() const { return this->isEnabled(); }
    void ZOrder(int position = 0) { position == 0 ? this->raise() : this->lower(); }
};

// A windowed picture that is itself a surface for windowless items.
class PictureBox : public QWidget, public Surface, public Placement {
public:
    explicit PictureBox(Surface* container, ScaleMode mode = ScaleMode::Twips);
    void setPicture(const QImage& img);
    const QImage& Picture() const { return surfacePicture(); }
    // The picture drawn when first needed (see setSurfacePictureLater); with
    // AutoSize, whose size comes from the picture, it is drawn at once.
    void setPictureLater(std::function<QImage()> draw);
    bool AutoSize = false;
    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return isEnabled(); }
    void ZOrder(int position = 0) { position == 0 ? QWidget::raise() : QWidget::lower(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { mousePress(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouseRelease(e); }
    void mouseMoveEvent(QMouseEvent* e) override { mouseMove(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouseDoubleClick(e); }
};

// A top-level window. Its own position and size are in screen twips; its
// ScaleMode gives the units of what it contains.
class Form : public QWidget, public Surface {
public:
    explicit Form(ScaleMode mode = ScaleMode::Twips, QWidget* parent = nullptr);
    ~Form() override;

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Move(double left, double top, double width = -1, double height = -1);
    // Inner size in the form's own units.
    double ScaleWidth() const;
    double ScaleHeight() const;

    void setCaption(const QString& s) { setWindowTitle(s); }
    QString Caption() const { return windowTitle(); }
    void setBorderless(bool on);
    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void setWindowStateCode(int s);

    // Key preview: the form sees every key of its window before the control
    // with the focus. A handler that sets KeyCode or KeyAscii to 0 eats the key.
    bool KeyPreview = false;
    std::function<void(int& KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    // Window events.
    std::function<void()> Resize;
    std::function<void(int& Cancel)> QueryUnload;
    std::function<void()> Unload;
    // The last guard of this window's events and of the windows it owns
    // (see last_guard.h); none at first.
    LastGuardAction LastGuard;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { mousePress(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouseRelease(e); }
    void mouseMoveEvent(QMouseEvent* e) override { mouseMove(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouseDoubleClick(e); }
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool handleKey(QKeyEvent* e);
    bool handleKeyUnguarded(QKeyEvent* e);
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// ---- Control arrays --------------------------------------------------------------

// Controls by index, a control array. Load(i) clones the lowest element.
template <class T>
class ControlArray {
public:
    ControlArray() = default;
    // Adds an element built at design time.
    T& add(int index, std::unique_ptr<T> element) {
        element->Index = index;
        T& ref = *element;
        elements_[index] = std::move(element);
        if (index >= 0 && index < kDirect) {
            if (direct_.size() <= static_cast<size_t>(index)) direct_.resize(static_cast<size_t>(index) + 1, nullptr);
            direct_[static_cast<size_t>(index)] = &ref;
        }
        return ref;
    }
    T& operator()(long long i) const {
        // The tables look tiles up by index many times a frame: the usual
        // small indices go straight to their element.
        if (i >= 0 && static_cast<unsigned long long>(i) < direct_.size())
            if (T* e = direct_[static_cast<size_t>(i)]) return *e;
        auto it = inRange(i) ? elements_.find(static_cast<int>(i)) : elements_.end();
        if (it == elements_.end()) fault("control array element not loaded: " + std::to_string(i));
        return *it->second;
    }
    T& operator[](long long i) const { return (*this)(i); }
    bool exists(long long i) const { return inRange(i) && elements_.count(static_cast<int>(i)) != 0; }
    // Loading an index that exists is a fault.
    T& Load(long long i) {
        if (exists(i)) fault("control array element already loaded: " + std::to_string(i));
        if (!inRange(i)) fault("control array index out of range: " + std::to_string(i));
        if (elements_.empty()) fault("control array has no element to copy");
        std::unique_ptr<Item> copy = elements_.begin()->second->clone();
        std::unique_ptr<T> typed(static_cast<T*>(copy.release()));
        return add(static_cast<int>(i), std::move(typed));
    }
    void Unload(long long i) {
        if (!inRange(i)) return;
        if (i >= 0 && static_cast<unsigned long long>(i) < direct_.size()) direct_[static_cast<size_t>(i)] = nullptr;
        elements_.erase(static_cast<int>(i));
    }
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    size_t Count() const { return elements_.size(); }
    template <class F>
    void forEach(F f) const {
        for (auto& [i, e] : elements_) f(*e);
    }

private:
    static constexpr int kDirect = 4096;
    // Indexes are ints; a wider one names no element (it must not wrap onto one).
    static bool inRange(long long i) {
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    std::map<int, std::unique_ptr<T>> elements_;
    std::vector<T*> direct_;  // elements_ by index, for 0 <= index < kDirect
};

}  // namespace lanyu
