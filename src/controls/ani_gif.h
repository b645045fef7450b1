// ucAniGIF: a windowed control that plays an animated GIF. The file is read
// and every frame decoded and composed by our own codec (gif_codec.h) at load
// time; one single-shot Timer on the client's clock steps the frames.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/gif_codec.h"
#include "platform/clock.h"
#include "platform/file_download.h"
#include "platform/forms.h"

namespace lanyu {

// Scale factors and the size a control is to take for a stretch mode
// (0 actual size clipped, 1 proportional, 2 free, 3 proportional never
// enlarged, 4 actual size), given its inner size and the GIF's size.
struct GifFit {
    float xScale = 1.0f, yScale = 1.0f;
    int width = 0, height = 0;
};
GifFit ScaleToFit(int mode, int width, int height, int gifWidth, int gifHeight);

class ucAniGIF : public QWidget, public Placement {
public:
    ucAniGIF(Surface* container, Clock& clock);
    ~ucAniGIF() override;

    // Stored settings of the control ("GIF", "Delay", "Stretch", "DelayLoad",
    // "Mirror", "Enabled", "MouseIcon", "MousePointer", "Loops"), read once
    // when a window builds it from its description.
    void ReadProperties(const QVariantMap& bag);
    // The pointer shown over the control: 0 the default, 1 to 15 the
    // standard shapes, 99 the MouseIcon. Other values are ignored.
    const QImage& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage& icon);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);

    // Loaders; false (and an empty control) when the bytes hold no GIF.
    bool LoadAnimatedGIF_File(const QString& fileName);
    bool LoadAnimatedGIF_Array(const QByteArray& bytes);
    // Fetches an http or https address in the background and loads the GIF
    // it delivers, unless the host cancels it in RemoteLoadComplete. An empty
    // path does nothing; every failure raises RemoteLoadFailure.
    void LoadAnimatedGIF_Remote(const QString& RemotePath);

    // The current frame written as a one-image GIF and read back; a null
    // image when no frame is current.
    QImage AnimatedGIF() const;
    // Assigning a GIF file loads it; assigning nothing (empty) clears the control.
    void setAnimatedGIF(const QByteArray& gifFile);
    // The bytes of the one-image GIF of a frame (1-based); empty for none.
    QByteArray EncodeFrameAsGif(int frame) const;

    int FrameCount() const { return current_ > 0 ? int(gif_.frames.size()) : 0; }
    // The GIF's size in the container's units.
    int ActualWidth() const;
    int ActualHeight() const;

    int Stretch() const { return stretch_; }
    void setStretch(int mode);
    int MinFrameDelay() const { return minFrameDelay_; }
    void setMinFrameDelay(int ms);
    int loops() const { return gif_.loopCount; }
    void setLoops(int n);
    int LoopsRemaining() const;
    int Mirrored() const { return mirror_; }
    void setMirrored(int style);
    int Action() const { return action_; }
    void setAction(int value);
    int DelayAnimation() const { return delayLoad_; }
    void setDelayAnimation(int mode);
    void refresh();

    // Events.
    std::function<void()> Click;
    MouseHandler MouseDown, MouseUp, MouseMove;
    std::function<void()> LoopsEnded;
    // A fetched GIF's size in the container's units; Cancel refuses it.
    std::function<void(float gifWidth, float gifHeight, bool& Cancel)> RemoteLoadComplete;
    std::function<void()> RemoteLoadFailure;
    std::function<void(int curFrame)> reportOver;

    // What the control shows now: the composed current frame, mirrored, at
    // the GIF's size (null when no frame is current).
    QImage currentPicture() const;
    int currentFrame() const { return current_; }
    int loopsDone() const { return loopsDone_; }
    float xScale() const { return xScale_; }
    float yScale() const { return yScale_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    int ProcessGifData(const QByteArray& bytes);
    void ClearGif();
    bool StartTimer(int mode);
    void AnimationTimerProc();
    void fitToControl();
    int frameDelay(int frame) const;
    double unitsPerPixel() const;
    void raiseMouse(const MouseHandler& h, QMouseEvent* e);
    void RemoteReadComplete(const QByteArray& bytes);
    void applyPointer();

    gif::Image gif_;
    std::unique_ptr<gif::Compositor> compositor_;
    Timer timer_;
    int minFrameDelay_ = 50;
    int stretch_ = 1;
    int delayLoad_ = 1;
    int mirror_ = 0;
    int action_ = 0;
    int current_ = 0;
    int loopsDone_ = 0;
    float xScale_ = 1.0f, yScale_ = 1.0f;
    bool resizing_ = false;
    bool doubleClicked_ = false;
    int mousePointer_ = 0;
    QImage mouseIcon_;
    std::unique_ptr<FileDownload> remote_;  // made on the first remote load
};

}  // namespace lanyu
