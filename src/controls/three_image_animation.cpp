#include "controls/three_image_animation.h"

#include <cstdint>

namespace lanyu {

void Animation::SetControl(const Controls& p, double top, double left, double Width, double Height,
                           bool pAuto) {
    controls_ = p;
    set_ = true;
    // Exactly the three pictures; a missing one stops the set-up where it is.
    for (size_t i = 0; i < 3; ++i) {
        Image* pic = i < controls_.pictures.size() ? controls_.pictures[i] : nullptr;
        if (!pic) return;
        pic->Move(left, top, Width, Height);
        pic->setVisible(false);
        pic->Stretch = pAuto;
    }
    frame_ = 0;
}

void Animation::Play(bool p, int Interval, bool q) {
    // Without a timer handed over there is nothing to play: the loop flag
    // stays as it was too.
    if (!controls_.timer) return;
    controls_.timer->setEnabled(p);
    controls_.timer->setInterval(Interval);
    loop_ = q;
    if (!p)
        for (Image* pic : controls_.pictures)
            if (pic) pic->setVisible(false);
}

int Animation::Render() {
    if (!set_ || controls_.pictures.empty()) return 1;
    if (frame_ < 3) {
        for (Image* pic : controls_.pictures)
            if (pic) pic->setVisible(false);
        if (size_t(frame_) >= controls_.pictures.size() || !controls_.pictures[size_t(frame_)]) return 0;
        controls_.pictures[size_t(frame_)]->setVisible(true);
    }
    // The counter is 16 bits wide; a very long run without looping stops counting.
    if (frame_ == INT16_MAX) return 0;
    ++frame_;
    if (loop_) {
        frame_ %= 3;
        return 1;
    }
    return frame_ >= 4 ? 2 : 1;
}

}  // namespace lanyu
