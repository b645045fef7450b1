/*
 * Implements ucAniGIF. A load decodes the bytes into gif_ and builds a Compositor that gives each
 * composed frame. current_ is the 1-based shown frame, 0 when nothing is current, and most setters
 * do nothing in that case. One single-shot timer is armed by StartTimer for the current frame's
 * delay and re-armed by each AnimationTimerProc tick. action_ holds the play state: 0 stopped, 1
 * running, 2 paused. ScaleToFit turns the stretch mode into the paint scales, and for modes 1, 3
 * and 4 into a new control size.
 */
#include "controls/ani_gif.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace lanyu {

namespace {

// Rounds halves to even, as every size the control reports is rounded.
int roundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

// With a GIF of no size, returns the control's own size at scale 1. Control 300x200, GIF 100x100:
// mode 1 gives scale 2 and size 200x200; mode 3 keeps scale 1 and size 100x100; mode 2 keeps
// 300x200 at scales 3 and 2; mode 0 gives 100x100 at scale 1; mode 4 and any other mode give
// 100x100.
GifFit ScaleToFit(int mode, int width, int height, int gifWidth, int gifHeight) {
    GifFit fit;
    fit.width = width;
    fit.height = height;
    if (gifWidth <= 0 || gifHeight <= 0) return fit;
    const double sx = double(width) / gifWidth, sy = double(height) / gifHeight;
    switch (mode) {
    case 0:
        fit.width = std::min(width, gifWidth);
        fit.height = std::min(height, gifHeight);
        break;
    case 1:
    case 3: {
        double s = std::min(sx, sy);
        // Mode 3 caps the scale at 1 only when both axes would enlarge; if either axis must
        // shrink, the smaller scale is used as in mode 1.
        if (mode == 3 && sx > 1.0 && sy > 1.0) s = 1.0;
        fit.xScale = fit.yScale = float(s);
        fit.width = roundEven(double(fit.xScale) * gifWidth);
        fit.height = roundEven(double(fit.yScale) * gifHeight);
        break;
    }
    case 2:
        fit.xScale = float(sx);
        fit.yScale = float(sy);
        break;
    default:
        fit.width = gifWidth;
        fit.height = gifHeight;
        break;
    }
    return fit;
}

ucAniGIF::ucAniGIF(Surface* container, Clock& clock)
    : QWidget(container ? container->widget() : nullptr), Placement(this, container), timer_(clock) {
    // Single-shot, so each arming can use the delay of the frame that is about to be shown.
    timer_.setSingleShot(true);
    timer_.setHandler([this] { AnimationTimerProc(); });
    setMouseTracking(true);
}

ucAniGIF::~ucAniGIF() { ClearGif(); }

double ucAniGIF::unitsPerPixel() const { return container() ? container()->unitsPerPixel() : 1.0; }

// ---- loading ----

void ucAniGIF::ReadProperties(const QVariantMap& bag) {
    const QByteArray stored = bag.value("GIF").toByteArray();
    // Stored values are taken as they are: the delay is not clamped here.
    minFrameDelay_ = bag.value("Delay", minFrameDelay_).toInt();
    stretch_ = bag.value("Stretch", 1).toInt();
    delayLoad_ = bag.value("DelayLoad", 1).toInt();
    // -1 is read as 1; other stored values are kept as they are.
    if (delayLoad_ == -1) delayLoad_ = 1;
    mirror_ = bag.value("Mirror", 0).toInt();
    setEnabled(bag.value("Enabled", true).toBool());
    setMouseIcon(bag.value("MouseIcon").value<QImage>());
    setMousePointer(bag.value("MousePointer", 0).toInt());
    // Loaded before Loops is applied, so a stored Loops value replaces the loop count that the
    // decoded GIF carries.
    ProcessGifData(stored);
    if (bag.contains("Loops")) gif_.loopCount = bag.value("Loops").toInt();
}

void ucAniGIF::setMouseIcon(const QImage& icon) {
    mouseIcon_ = icon;
    if (icon.isNull()) mousePointer_ = 0;
    applyPointer();
}

void ucAniGIF::setMousePointer(int pointer) {
    if ((pointer < 0 || pointer > 15) && pointer != 99) return;
    mousePointer_ = pointer;
    applyPointer();
}

void ucAniGIF::applyPointer() {
    // Indexed by the pointer value; entry 0 is never used, because 0 unsets the cursor.
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,    Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,  Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    if (mousePointer_ == 99 && !mouseIcon_.isNull())
        setCursor(QCursor(QPixmap::fromImage(mouseIcon_)));
    else if (mousePointer_ >= 1 && mousePointer_ <= 15)
        setCursor(shapes[mousePointer_]);
    else
        unsetCursor();
}

bool ucAniGIF::LoadAnimatedGIF_File(const QString& fileName) {
    QByteArray bytes;
    QFile f(fileName);
    // A file that cannot be opened leaves the bytes empty, which decode to no frames, so the load
    // returns false.
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    return LoadAnimatedGIF_Array(bytes);
}

bool ucAniGIF::LoadAnimatedGIF_Array(const QByteArray& bytes) {
    if (ProcessGifData(bytes) == 0) return false;
    // Only modes 1, 3 and 4 resize the control to the fit; modes 0 and 2 keep its size.
    if (stretch_ == 1 || stretch_ == 3 || stretch_ == 4) fitToControl();
    return true;
}

void ucAniGIF::LoadAnimatedGIF_Remote(const QString& RemotePath) {
    if (RemotePath.isEmpty()) return;
    // The downloader is made once and reused, with a size cap and the same clock as the frame
    // timer.
    if (!remote_) remote_ = std::make_unique<FileDownload>(kMaxPictureDownloadBytes, timer_.clock());
    // The answer comes later from the event loop; a control gone by then
    // has taken its transfer with it.
    const bool started = remote_->Fetch(RemotePath, [this](bool ok, const QByteArray& body, const QString&) {
        if (!ok) {
            if (RemoteLoadFailure) RemoteLoadFailure();
            return;
        }
        RemoteReadComplete(body);
    });
    // A fetch that cannot start reports failure at once, because its callback will never run.
    if (!started && RemoteLoadFailure) RemoteLoadFailure();
}

void ucAniGIF::RemoteReadComplete(const QByteArray& bytes) {
    // Checks the length before reading the signature and the header bytes 6 to 9.
    if (bytes.size() < 15) {
        if (RemoteLoadFailure) RemoteLoadFailure();
        return;
    }
    const QByteArray signature = bytes.left(6).toLower();
    if (signature != "gif89a" && signature != "gif87a") {
        if (RemoteLoadFailure) RemoteLoadFailure();
        return;
    }
    const auto byteAt = [&bytes](int i) { return int(uint8_t(bytes[i])); };
    const double u = unitsPerPixel();
    // Width is little-endian in bytes 6 and 7: bytes 0x40, 0x01 give 320 pixels, which at 2 units
    // per pixel is reported as 640.
    const float w = float(std::floor((byteAt(6) | byteAt(7) << 8) * u));
    const float h = float(std::floor((byteAt(8) | byteAt(9) << 8) * u));
    bool cancel = false;
    if (RemoteLoadComplete) RemoteLoadComplete(w, h, cancel);
    if (cancel) return;
    // A body that does not decode leaves the control empty and raises nothing.
    if (ProcessGifData(bytes) != 0 && (stretch_ == 1 || stretch_ == 3 || stretch_ == 4)) fitToControl();
}

void ucAniGIF::setAnimatedGIF(const QByteArray& gifFile) {
    ProcessGifData(gifFile);
    update();
}

// Clears first, so a body that does not decode leaves an empty control. Returns the frame count, 0
// on failure, and shows frame 1 on success.
int ucAniGIF::ProcessGifData(const QByteArray& bytes) {
    ClearGif();
    gif::Image loaded = gif::decode(bytes);
    if (loaded.frames.empty()) {
        update();
        return 0;
    }
    gif_ = std::move(loaded);
    compositor_ = std::make_unique<gif::Compositor>(gif_);
    current_ = 1;
    // Every load starts counting loops afresh, so a count left from an
    // earlier GIF cannot keep this one from ending.
    loopsDone_ = 0;
    const GifFit fit = ScaleToFit(stretch_, width(), height(), gif_.width, gif_.height);
    xScale_ = fit.xScale;
    yScale_ = fit.yScale;
    // Bit 2 of DelayAnimation (values 2 and 3) keeps the animation from starting on load;
    // showEvent or setAction(1) starts it later.
    if ((delayLoad_ & 2) == 0) StartTimer(1);
    update();
    return int(gif_.frames.size());
}

void ucAniGIF::ClearGif() {
    StartTimer(0);
    compositor_.reset();
    gif_ = gif::Image{};
    action_ = 0;
    current_ = 0;
}

// ---- timing ----

int ucAniGIF::frameDelay(int frame) const {
    // frame is 1-based. The frame's own delay is raised to the minimum: a 20 ms frame with a
    // minimum of 50 waits 50 ms.
    return std::max(at(gif_.frames, frame - 1).delayMs, minFrameDelay_);
}

// Mode 0 stops the timer and marks the control stopped. Any other mode refuses while the timer is
// already running, with no current frame, or with fewer than two frames. Returns whether the timer
// was armed.
bool ucAniGIF::StartTimer(int mode) {
    if (mode == 0) {
        timer_.stop();
        action_ = 0;
        return false;
    }
    if (action_ == 1) return false;
    action_ = 0;
    if (current_ == 0 || gif_.frames.size() < 2) return false;
    timer_.start(frameDelay(current_));
    action_ = 1;
    return true;
}

// Advances one frame and wraps to 1. Loops are counted only on a wrap, and only when loopCount is
// non-zero; 0 plays forever. With 3 frames and loopCount 2, the second wrap reaches 2 and calls
// setAction(0), which resets loopsDone_ and current_ to 0, so the control ends blank before
// LoopsEnded is raised.
void ucAniGIF::AnimationTimerProc() {
    const int count = int(gif_.frames.size());
    if (count == 0 || current_ == 0) return;
    bool wrapped = false, ended = false;
    if (++current_ > count) {
        current_ = 1;
        wrapped = true;
    }
    if (count == 1) {
        loopsDone_ = 1;
        action_ = 0;
        ended = true;
    } else if (wrapped && gif_.loopCount != 0) {
        // At or past the count: an animation always ends.
        if (++loopsDone_ >= gif_.loopCount) {
            setAction(0);
            ended = true;
        }
    }
    update();
    if (ended) {
        if (LoopsEnded) LoopsEnded();
        return;
    }
    // Re-armed on every tick because the timer is single-shot.
    timer_.start(frameDelay(current_));
}

// ---- properties ----

int ucAniGIF::ActualWidth() const { return int(std::floor(gif_.width * unitsPerPixel())); }
int ucAniGIF::ActualHeight() const { return int(std::floor(gif_.height * unitsPerPixel())); }

// Pauses, refits to the new mode, and then resumes only if the animation was running before.
void ucAniGIF::setStretch(int mode) {
    if (mode < 0 || mode > 4) return;
    const int was = action_;
    stretch_ = mode;
    setAction(2);
    fitToControl();
    if (was == 1)
        setAction(1);
    else
        update();
}

// Unlike a stored Delay, a set value is clamped to 10..32700 ms.
void ucAniGIF::setMinFrameDelay(int ms) { minFrameDelay_ = std::clamp(ms, 10, 32700); }

void ucAniGIF::setLoops(int n) {
    // The one count without an absolute value is refused.
    if (n == std::numeric_limits<int>::min()) return;
    // Negative counts become positive: -3 is stored as 3.
    if (n != gif_.loopCount) gif_.loopCount = std::abs(n);
}

// Returns -1 when nothing is current, 0 for an endless GIF, and otherwise the loops still to play.
int ucAniGIF::LoopsRemaining() const {
    if (current_ == 0) return -1;
    if (gif_.loopCount == 0) return 0;
    return gif_.loopCount - loopsDone_;
}

void ucAniGIF::setMirrored(int style) {
    if (style < 0 || style > 3 || style == mirror_) return;
    // With nothing shown, the style is only stored and takes effect at the next paint.
    if (current_ == 0) {
        mirror_ = style;
        return;
    }
    const int was = action_;
    setAction(2);
    mirror_ = style;
    if (was == 1)
        setAction(1);
    else
        update();
}

// Ignored when nothing is current, so after a stop or the end of the loops only a new load brings
// frames back. 0 stops and blanks the control; 1 starts; 2 pauses, but only a control that is not
// stopped; 3 steps one frame, wrapping, and stays paused; 4 restarts from frame 1 with the loop
// count reset.
void ucAniGIF::setAction(int value) {
    if (value < 0 || value > 4 || current_ == 0) return;
    switch (value) {
    case 0:
        StartTimer(0);
        loopsDone_ = 0;
        current_ = 0;
        update();
        break;
    case 1:
        StartTimer(1);
        break;
    case 2:
        if (action_ != 0) {
            StartTimer(0);
            action_ = 2;
        }
        break;
    case 3:
        StartTimer(0);
        if (++current_ > int(gif_.frames.size())) current_ = 1;
        action_ = 2;
        update();
        break;
    case 4:
        StartTimer(0);
        loopsDone_ = 0;
        current_ = 1;
        update();
        StartTimer(1);
        break;
    }
}

void ucAniGIF::setDelayAnimation(int mode) {
    if (mode >= 0 && mode <= 3) delayLoad_ = mode;
}

void ucAniGIF::refresh() { repaint(); }

// ---- pictures ----

QImage ucAniGIF::currentPicture() const {
    // The compositor counts frames from 0. Mirror bit 1 flips horizontally and bit 2 flips
    // vertically.
    if (current_ == 0 || !compositor_) return QImage();
    const QImage& composed = compositor_->frame(current_ - 1);
    if (mirror_ == 0) return composed;
    return composed.mirrored(mirror_ & 1, mirror_ & 2);
}

// Encodes the frame's raw palette indices, not the composed picture. Bit 1 reverses each row and
// bit 2 swaps rows top with bottom, so the result matches the screen's mirroring. An encoder fault
// gives empty bytes.
QByteArray ucAniGIF::EncodeFrameAsGif(int frame) const {
    if (frame < 1 || frame > int(gif_.frames.size())) return QByteArray();
    const gif::Frame& f = gif_.frames[size_t(frame - 1)];
    if (f.width == 0 || f.height == 0) return QByteArray();
    gif::EncodeFrame out;
    out.width = f.width;
    out.height = f.height;
    out.indices = f.indices;
    // The frame as it is shown: flipped like the screen.
    if (mirror_ & 1)
        for (int y = 0; y < f.height; ++y)
            std::reverse(out.indices.begin() + long(y) * f.width, out.indices.begin() + long(y + 1) * f.width);
    if (mirror_ & 2)
        for (int y = 0; y < f.height / 2; ++y)
            std::swap_ranges(out.indices.begin() + long(y) * f.width, out.indices.begin() + long(y + 1) * f.width,
                             out.indices.begin() + long(f.height - 1 - y) * f.width);
    if (f.transparent) out.transparentIndex = f.transparentIndex;
    gif::EncodeImage img;
    img.palette = gif_.paletteOf(f).colors;
    img.frames.push_back(std::move(out));
    try {
        return gif::encode(img);
    } catch (const RuntimeFault&) {
        return QByteArray();
    }
}

QImage ucAniGIF::AnimatedGIF() const {
    if (current_ == 0) return QImage();
    const gif::Image one = gif::decode(EncodeFrameAsGif(current_));
    if (one.frames.empty()) return QImage();
    gif::Compositor comp(one);
    // Copied so the returned image does not depend on the local compositor that is destroyed on
    // return.
    return comp.frame(0).copy();
}

// ---- window events ----

void ucAniGIF::fitToControl() {
    // resizing_ stops the resizeEvent that resize() may raise from running this again in the
    // middle of a fit.
    if (current_ == 0 || resizing_) return;
    resizing_ = true;
    const GifFit fit = ScaleToFit(stretch_, width(), height(), gif_.width, gif_.height);
    xScale_ = fit.xScale;
    yScale_ = fit.yScale;
    if (fit.width != width() || fit.height != height()) {
        const double u = unitsPerPixel();
        // The placement is set in container units and the widget in pixels, so both agree on the
        // new size.
        Move(Left(), Top(), fit.width * u, fit.height * u);
        resize(fit.width, fit.height);
    }
    resizing_ = false;
}

void ucAniGIF::resizeEvent(QResizeEvent*) { fitToControl(); }

void ucAniGIF::paintEvent(QPaintEvent*) {
    if (current_ == 0) return;
    const QImage pic = currentPicture();
    if (!pic.isNull()) {
        QPainter p(this);
        const bool stretched = xScale_ != 1.0f || yScale_ != 1.0f;
        const int w = roundEven(double(xScale_) * pic.width()), h = roundEven(double(yScale_) * pic.height());
        if (w >= 1 && h >= 1) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, stretched);
            p.drawImage(QRect(0, 0, w, h), pic);
        }
    }
    // reportOver is raised on every paint that shows the last frame, not once per loop.
    if (current_ == int(gif_.frames.size()) && reportOver) reportOver(current_);
}

void ucAniGIF::showEvent(QShowEvent*) { StartTimer(1); }
// Hiding pauses the animation; showing asks StartTimer to resume it, which does nothing while it
// is already running.
void ucAniGIF::hideEvent(QHideEvent*) { setAction(2); }

void ucAniGIF::raiseMouse(const MouseHandler& h, QMouseEvent* e) {
    if (!h) return;
    const double u = unitsPerPixel();
    // Press and release report the button that changed; a move reports the buttons held. The
    // position is converted to container units and floored.
    h(ButtonBitsOf(e->button() != Qt::NoButton ? Qt::MouseButtons(e->button()) : e->buttons()),
      ModifierBitsOf(e->modifiers()), std::floor(e->position().x() * u), std::floor(e->position().y() * u));
}

void ucAniGIF::mousePressEvent(QMouseEvent* e) { raiseMouse(MouseDown, e); }
void ucAniGIF::mouseMoveEvent(QMouseEvent* e) { raiseMouse(MouseMove, e); }
void ucAniGIF::mouseReleaseEvent(QMouseEvent* e) {
    raiseMouse(MouseUp, e);
    const bool second = doubleClicked_;
    doubleClicked_ = false;
    // Click needs a release inside the control that does not end a double click.
    if (!second && rect().contains(e->position().toPoint()) && Click) Click();
}

// The second press of a double click is neither a press nor a click: a
// double click on an emoticon sends it once, not twice.
void ucAniGIF::mouseDoubleClickEvent(QMouseEvent*) { doubleClicked_ = true; }

}  // namespace lanyu
