// What the props plug-in puts on the table: list texts, the props label, and
// the prop show at the end of a hand (chests flying to the centre, the props
// gold counted up, prizes flying to the seats, then the score sheet).
// Flights run on a timer of their own, one after another, so nothing waits in
// a nested event loop.
#include <QFont>
#include <cmath>
#include <deque>

#include "client/client.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "economy/props_plugin.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "platform/number_rules.h"
#include "shared/hand_helpers.h"

namespace lanyu {

namespace {
// A flight is five moves 37 ms apart, about 185 ms in all; the closing lines stay for 1000 ms.
constexpr int kFlightSteps = 5;
constexpr int kFlightStepMs = 37;
constexpr int kFinalLabelMs = 1000;
}  // namespace

// Runs queued flights one at a time, in order: each tick of timer_ moves only the front flight,
// and the timer runs only while the queue has flights.
class PropFlights {
public:
    // Moves ImgProp(index) from (x0, y0) to (x1, y1); step counts the moves made, 0..kFlightSteps,
    // and hideAtEnd hides the picture on the last one.
    struct Flight {
        int index;
        double x0, y0, x1, y1;
        bool hideAtEnd;
        int step = 0;
    };
    explicit PropFlights(Client& c) : c_(c), timer_(c.clock(), kFlightStepMs, [this] { step(); }),
                                      labelOff_(c.clock(), kFinalLabelMs, [this] { hideLabel(); }) {
        labelOff_.setSingleShot(true);
    }
    // A flight added behind others starts only once they have landed.
    void add(const Flight& f) {
        queue_.push_back(f);
        if (!timer_.enabled()) timer_.setEnabled(true);
    }
    // Also stops labelOff_, so a pending hide of the label is dropped.
    void clear() {
        queue_.clear();
        timer_.setEnabled(false);
        labelOff_.setEnabled(false);
    }
    bool running() const { return !queue_.empty(); }
    // A picture given a new part (the prize shown where its chest flew) drops
    // the flights still queued for it: the last state wins, so a chest's
    // flight to the centre cannot hide the prize after it.
    void drop(int index) {
        std::erase_if(queue_, [index](const Flight& f) { return f.index == index; });
        if (queue_.empty()) timer_.setEnabled(false);
    }
    void hideLabelLater() { labelOff_.setEnabled(true); }
    // The label shows something new: the hide that ends a show is not for it.
    void keepLabel() { labelOff_.setEnabled(false); }

private:
    // With x0 = 100 and x1 = 600, dx = 100, so the moves land at 200, 300, 400, 500 and 600, and
    // the flight leaves the queue on the fifth.
    void step() {
        MainForm* f = c_.mainForm;
        if (queue_.empty() || !f) return clear();
        Flight& fl = queue_.front();
        fl.step += 1;
        if (f->ImgProp.exists(fl.index)) {
            Image& img = f->ImgProp(fl.index);
            const float dx = static_cast<float>((fl.x1 - fl.x0) / kFlightSteps);
            const float dy = static_cast<float>((fl.y1 - fl.y0) / kFlightSteps);
            img.Move(fl.x0 + fl.step * dx, fl.y0 + fl.step * dy);
            if (fl.step >= kFlightSteps && fl.hideAtEnd) img.setVisible(false);
        } else {
            fl.step = kFlightSteps;  // its picture is gone: nothing left to move
        }
        if (fl.step >= kFlightSteps) queue_.pop_front();
        if (queue_.empty()) timer_.setEnabled(false);
    }
    void hideLabel() {
        if (MainForm* f = c_.mainForm) f->LbProp.setVisible(false);
    }

    Client& c_;
    std::deque<Flight> queue_;
    Timer timer_;
    Timer labelOff_;
};

namespace {

// Made on first use and kept in the client's state, where PropFlightsRunning and StopPropShow look
// for it without creating it.
PropFlights& flights(Client& c) {
    auto& ptr = c.st.economy.e2.props.Flights;
    if (!ptr) ptr = std::make_shared<PropFlights>(c);
    return *ptr;
}

int32_t whole(double v) { return ToInt32(v); }

void TalkAppend(Client& c, const QString& text) {
    // Runs only when SetPropTalkSink has given a sink; the 44 is passed through unchanged.
    if (auto& sink = c.st.economy.e2.props.TalkSink) sink(text, 44);
}

// Two-line update of Sysmsg: the newest text goes to the lower line.
void SysmsgPush(Client& c, const QString& text) {
    MainForm* f = c.mainForm;
    if (!f) return;
    if (f->Sysmsg(1).count() > 0) {
        const QString older = f->Sysmsg(1).item(0)->text();
        SysmsgClear(c, 0);
        SysmsgAdd(c, 0, older);
        SysmsgClear(c, 1);
        SysmsgAdd(c, 1, text);
    } else if (f->Sysmsg(0).count() > 0) {
        SysmsgAdd(c, 1, text);
    } else {
        SysmsgAdd(c, 0, text);
    }
}

int32_t styleAt(const std::vector<int32_t>& style, size_t i) { return i < style.size() ? style[i] : 0; }

}  // namespace

void SetPropTalkSink(Client& c, std::function<void(const QString&, int)> sink) {
    c.st.economy.e2.props.TalkSink = std::move(sink);
}

// The talk sink gets the whole text; Sysmsg gets only its first 45 characters.
void ShowPropList(Client& c, const QString& text) {
    TalkAppend(c, text);
    SysmsgPush(c, text.left(45));
}

// pos must hold exactly four entries: width, height, left, top. style holds the timer interval in
// ms, the tick count, the point size (0 keeps it, capped at 72), the BGR colour and the alignment
// clamped to 0..2.
void ShowPropLabel(Client& c, const QString& text, const std::vector<int32_t>& pos, const std::vector<int32_t>& style) {
    MainForm* f = c.mainForm;
    if (!f || pos.size() != 4) return;
    auto& props = c.st.economy.e2.props;
    Label& lb = f->LbProp;
    // Cancels the hide queued at the end of a show, which would otherwise blank this new text.
    flights(c).keepLabel();
    lb.setVisible(false);
    lb.Move(pos[2], pos[3], pos[0], pos[1]);
    if (styleAt(style, 2) > 0) lb.Font.setPointSize(std::min(styleAt(style, 2), 72));
    lb.ForeColor = ColorFromBgr(static_cast<uint32_t>(styleAt(style, 3)));
    lb.Alignment = std::clamp(styleAt(style, 4), 0, 2);
    lb.setCaption(text);
    lb.setVisible(true);
    lb.ZOrder(0);
    // Timed only when both the interval and the count are at least 1; otherwise the label stays
    // until replaced. {500, 6} hides it on the sixth tick, about 3 s later, with the count capped
    // to fit int16_t.
    if (styleAt(style, 0) >= 1 && styleAt(style, 1) >= 1) {
        f->TimerProp.setInterval(styleAt(style, 0));
        props.PropLabelTicks = static_cast<int16_t>(std::min(styleAt(style, 1), 32767));
        props.PropLabelTick = 0;
        props.PropLabelOn = true;
        f->TimerProp.setEnabled(true);
    }
}

bool MoveBao(Client& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int index) {
    // Only queues the flight, which moves later on the timer; the picture stays visible where it
    // lands.
    flights(c).add({index, double(x0), double(y0), double(x1), double(y1), false});
    return true;
}

bool PropFlightsRunning(Client& c) {
    auto& ptr = c.st.economy.e2.props.Flights;
    return ptr && ptr->running();
}

void FlyPropImage(Client& c, int16_t chest, int16_t mode, int16_t side) {
    MainForm* f = c.mainForm;
    if (!f || !f->ImgProp.exists(chest)) return;
    const ChestLayout& L = PropChestLayout(c);
    Image& img = f->ImgProp(chest);
    // Any nonzero mode flies the chest to the centre. The chest stops taking clicks, the other
    // visible chests of its group of five are hidden and disabled (chest 7 clears 5, 6, 8 and 9),
    // and the chest hides when it lands.
    if (mode != 0) {
        img.setEnabled(false);
        const int first = 5 * (chest / 5);
        for (int i = first; i <= first + 4 && i <= f->ImgProp.UBound(); ++i) {
            if (i == chest || !f->ImgProp.exists(i)) continue;
            Image& other = f->ImgProp(i);
            if (other.Visible()) {
                other.setVisible(false);
                other.setEnabled(false);
            }
        }
        const int32_t x1 = whole(L.ChestCentre[0] - L.ChestSize[0] / 2.0);
        const int32_t y1 = whole(L.ChestCentre[1] - L.ChestSize[1] / 2.0);
        flights(c).add({chest, double(whole(img.Left())), double(whole(img.Top())), double(x1), double(y1), true});
        return;
    }
    // Mode 0 turns the chest into the prize. Flights still queued for it are dropped, the prize
    // picture is centred on the chest centre, and it flies to the seat's PrizeDest; checkIndex
    // rejects a side outside 0..3.
    const int sideIndex = static_cast<int>(checkIndex(side, 0, 3, "side"));
    flights(c).drop(chest);
    const int32_t left = whole(L.ChestCentre[0] - L.PrizeSize[0] / 2.0);
    const int32_t top = whole(L.ChestCentre[1] - L.PrizeSize[1] / 2.0);
    img.Move(left, top, L.PrizeSize[0], L.PrizeSize[1]);
    img.Stretch = true;
    img.setPicture(L.PrizePicture);
    img.setVisible(true);
    img.ZOrder(0);
    MoveBao(c, left, top, L.PrizeDest[sideIndex][0], L.PrizeDest[sideIndex][1], chest);
}

void StartPropShow(Client& c, int16_t chest) {
    auto& e = c.st.economy;
    auto& props = e.e2.props;
    MainForm* f = c.mainForm;
    // -1 flies the chests picked for sides 1..3, where an entry of -1 means none; otherwise the
    // chest is recorded as side 0's and flies alone.
    if (chest == -1) {
        for (int side = 1; side <= 3; ++side)
            if (props.Prop_BaoChs(side) != -1) FlyPropImage(c, props.Prop_BaoChs(side), -1, 0);
    } else {
        props.Prop_BaoChs(0) = chest;
        FlyPropImage(c, chest, -1, 0);
    }
    // The chosen chests stop taking clicks; each hides when its flight ends.
    if (f)
        for (int side = 0; side <= 3; ++side) {
            const int k = props.Prop_BaoChs(side);
            if (k != -1 && k <= f->ImgProp.UBound() && f->ImgProp.exists(k)) f->ImgProp(k).setEnabled(false);
        }
    if (e.Prop_GameDllState == 2) PropPlugin_ShowGif(c, 1, true);
    const ChestLayout& L = PropChestLayout(c);
    props.PropShowTick = 0;
    props.PropShowOn = true;
    props.PropLabelOn = false;
    // ShowPropScore(-1) must come after PropShowTicks is set, because it splits each amount over
    // that many ticks; PropLabelOn is cleared so a label countdown cannot end the show's label.
    props.PropShowTicks = L.PropShowTiming[1];
    ShowPropScore(c, -1);
    if (f) {
        // A show without an interval would never end; it steps at the usual 50 ms.
        f->TimerProp.setInterval(L.PropShowTiming[0] > 0 ? L.PropShowTiming[0] : 50);
        f->TimerProp.setEnabled(true);
    }
}

// Tick -1 resets the counters and sizes the label; a tick in 0..PropShowTicks-1 shows the amounts
// counting up; any other tick shows the final lines and sends them to the talk sink and Sysmsg.
void ShowPropScore(Client& c, int16_t tick) {
    auto& e = c.st.economy;
    auto& props = e.e2.props;
    MainForm* f = c.mainForm;
    if (tick == -1) {
        props.PropScoreStep.fill(0);
        props.PropScoreShown.fill(0);
        props.PropNameWidth = 0;
        for (int side = 0; side <= 3; ++side) {
            props.PropSeatNames(side) = e.PropScoreLines[0][side];
            props.PropNameWidth = std::max(props.PropNameWidth, GetByteLen(props.PropSeatNames(side)));
        }
        int lines = 0, widest = 0;
        double top = 0;
        for (int side = 0; side <= 3; ++side) {
            const double gold = e.PropScoreGold(side);
            if (gold > 0) {
                top = std::max(top, gold);
                // A show of no length puts the whole amount up at once.
                props.PropScoreStep(side) =
                    static_cast<float>(props.PropShowTicks > 0 ? gold / props.PropShowTicks : gold);
                // Each side with gold adds two lines to the height, and each '|' part of its extra
                // text adds one.
                lines += 2;
            }
            const QString& extra = e.PropScoreLines[1][side];
            if (!extra.isEmpty())
                for (const QString& part : extra.split('|')) {
                    widest = std::max<int>(widest, GetByteLen(part));
                    lines += 1;
                }
        }
        // 30 per line, with 50 at least, so five lines give 150. The width takes the larger of
        // digits plus name width and the widest extra part, adds 4 and multiplies by 14: 4 + 8
        // against 10 gives 16 * 14 = 224.
        const int height = lines > 2 ? lines * 30 : 50;
        props.PropDigits = static_cast<int16_t>(NumberText(top).length());
        const int width = props.PropDigits + props.PropNameWidth > widest
                              ? (props.PropDigits + props.PropNameWidth + 4) * 14
                              : (widest + 4) * 14;
        if (!f) return;
        const ChestLayout& L = PropChestLayout(c);
        flights(c).keepLabel();
        Label& lb = f->LbProp;
        lb.setCaption(QString());
        lb.Move(L.ChestPromptPos[0] - width / 2.0, L.ChestPromptPos[1], width, height);
        lb.Alignment = 2;
        lb.ForeColor = ColorFromBgr(0xFFFF);
        lb.setVisible(true);
        lb.ZOrder(0);
        return;
    }
    QStringList text;
    if (tick >= 0 && tick < props.PropShowTicks) {
        for (int side = 0; side <= 3; ++side) {
            if (e.PropScoreGold(side) == 0) continue;
            // The value is printed before the step is added, so tick t shows t - 1 steps. With
            // gold 1000 over 20 ticks, tick 1 shows 0 and tick 19 shows 900, and then the final
            // lines show exactly 1000.
            const QString amount = QString::number(static_cast<long long>(std::nearbyint(props.PropScoreShown(side))));
            text << props.PropSeatNames(side) + PadLeft(amount, props.PropDigits) + QStringLiteral("金币");
            props.PropScoreShown(side) += props.PropScoreStep(side);
        }
    } else {
        for (int side = 0; side <= 3; ++side) {
            if (e.PropScoreGold(side) != 0) {
                const QString line =
                    props.PropSeatNames(side) + PadLeft(NumberText(e.PropScoreGold(side)), props.PropDigits) + QStringLiteral("金币");
                text << line;
                TalkAppend(c, line);
            }
            const QString& extra = e.PropScoreLines[1][side];
            if (!extra.isEmpty())
                for (const QString& part : extra.split('|')) {
                    text << part;
                    TalkAppend(c, part);
                }
        }
        SysmsgPush(c, text.join(QStringLiteral("\r\n")));
        props.PropScoreStep.fill(0);
        props.PropScoreShown.fill(0);
    }
    if (!f) return;
    f->LbProp.setCaption(text.join(QStringLiteral("\r\n")));
    f->LbProp.ZOrder(0);
}

void TimerProp_Timer(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    auto& e = c.st.economy;
    auto& props = e.e2.props;
    // The timer is off while a tick runs and comes back on only at the end, so the returns that
    // end a label or a show leave it stopped.
    f->TimerProp.setEnabled(false);
    // A label countdown runs only when no show is on; the label is emptied and hidden on the tick
    // that reaches PropLabelTicks.
    if (props.PropLabelOn && !props.PropShowOn) {
        props.PropLabelTick += 1;
        if (props.PropLabelTick == props.PropLabelTicks) {
            f->LbProp.setCaption(QString());
            f->LbProp.setVisible(false);
            props.PropLabelTick = 0;
            props.PropLabelOn = false;
            return;
        }
    }
    if (props.PropShowOn) {
        props.PropShowTick += 1;
        // With PropShowTicks at 0 or 1, the first tick goes straight to the final lines.
        if (props.PropShowTick < props.PropShowTicks) {
            ShowPropScore(c, props.PropShowTick);
        } else {
            props.PropShowOn = false;
            props.PropShowTick = 0;
            ShowPropScore(c, props.PropShowTicks);
            if (e.Prop_GameDllState > 0) PropPlugin_ShowGif(c, 1, false);
            // A single chest, on side 0, lands its prize at side 0's place; otherwise each side's
            // chest lands at its own side.
            if (props.Prop_BaoChs(0) != -1) {
                FlyPropImage(c, props.Prop_BaoChs(0), 0, 0);
            } else {
                for (int side = 1; side <= 3; ++side)
                    if (props.Prop_BaoChs(side) != -1) FlyPropImage(c, props.Prop_BaoChs(side), 0, side);
            }
            ShowResult(c);
            if (e.Prop_GameDllState > 0) {
                PropPlugin_InitShowNext(c, false);
                // The final lines stay a second, without holding the table up.
                flights(c).hideLabelLater();
            }
            return;
        }
    }
    f->TimerProp.setEnabled(true);
}

// Stops the show, the label countdown, the queued flights and their timers, and TimerProp; the
// label and pictures stay as they are.
void StopPropShow(Client& c) {
    auto& props = c.st.economy.e2.props;
    props.PropShowOn = false;
    props.PropLabelOn = false;
    if (props.Flights) props.Flights->clear();
    if (MainForm* f = c.mainForm) f->TimerProp.setEnabled(false);
}

}  // namespace lanyu
