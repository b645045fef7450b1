// Animation: turns three picture items and a timer of a host window into a
// three-frame animation. The host owns the pictures and the timer and calls
// Render on every tick.
#pragma once

#include <vector>

#include "platform/clock.h"
#include "platform/forms.h"

namespace lanyu {

class Animation {
public:
    // p: the timer, then the pictures (three of them in use).
    struct Controls {
        Timer* timer = nullptr;
        std::vector<Image*> pictures;
    };
    void SetControl(const Controls& p, double top, double left, double Width = 100, double Height = 100,
                    bool pAuto = true);
    void Play(bool p, int Interval = 1000, bool q = false);
    // 1 go on, 2 finished (the third picture stays), 0 failed.
    int Render();

    int frame() const { return frame_; }

private:
    Controls controls_;
    bool set_ = false;
    int frame_ = 0;
    bool loop_ = false;
};

}  // namespace lanyu
