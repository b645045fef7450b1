// Jade tasks: the level and task tables read from jadetask.xml, and the
// controls of the jade award and the jade-task panel put in place.
//
// The file lies beside the program and may have been edited by hand: it is
// read only up to a size cap, and an entry with a missing or unreadable
// attribute is left empty while the others are read.
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "platform/number_rules.h"

namespace lanyu {

namespace {

constexpr qint64 kJadeTaskMaxBytes = 1024 * 1024;
constexpr int kMaxLevels = 255;   // a level's number is a byte
constexpr int kMaxTasks = 10000;

// The leading number of a text, rounded to a whole one; false when it is too
// large for a number at all (such as "8e995").
bool Rounded(const QString& text, double& out) {
    try {
        out = BankersRound(LeadingNumber(text));
        return true;
    } catch (const RuntimeFault&) {
        return false;
    }
}

// The number of a count attribute ("n"), or -1 when it is missing or does not
// fit 0..limit.
int CountOf(const QDomElement& e, int limit) {
    double n = 0;
    if (!e.hasAttribute("n") || !Rounded(e.attribute("n"), n)) return -1;
    return n < 0 || n > limit ? -1 : static_cast<int>(n);
}

// A whole-number attribute within 32 bits; false when missing or malformed.
bool LongOf(const QDomElement& e, const QString& name, int32_t& out) {
    if (!e.hasAttribute(name)) return false;
    try {
        out = ToInt32(e.attribute(name));
        return true;
    } catch (const RuntimeFault&) {
        return false;
    }
}

// The leading number of a text rounded to 32 bits; false when it does not fit.
bool LeadingLong(const QString& text, int32_t& out) {
    double v = 0;
    if (!Rounded(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadLevel(const QDomElement& e, int i, JadeLevel& level) {
    int32_t color = 0;
    double mutiple = 0;
    if (!LongOf(e, "color", color) || !e.hasAttribute("mutiple") || !Rounded(e.attribute("mutiple"), mutiple))
        return false;
    if (mutiple < 0 || mutiple > 255) return false;
    level.level = static_cast<uint8_t>(i);
    level.color = color;
    level.mutiple = static_cast<uint8_t>(mutiple);
    return true;
}

bool ReadTask(const QDomElement& e, JadeTask& task) {
    JadeTask t;
    if (!LongOf(e, "id", t.id)) return false;
    for (const char* name : {"des", "des2", "prize"})
        if (!e.hasAttribute(name)) return false;
    t.des = e.attribute("des");
    t.des2 = e.attribute("des2");
    const QString prize = e.attribute("prize");
    const QStringList entries = prize.isEmpty() ? QStringList() : prize.split(';');
    if (entries.size() > 32767) return false;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(':');
        int32_t first = 0, second = 0;
        if (parts.size() < 2 || !LeadingLong(parts.at(0), first) || !LeadingLong(parts.at(1), second))
            return false;
        t.prizeFirst.push_back(first);
        t.prizeSecond.push_back(second);
    }
    t.prizeCount = static_cast<int16_t>(entries.size());
    task = std::move(t);
    return true;
}

}  // namespace

void LoadJadeTaskXml(Client& c) {
    auto& b = c.st.economy.bets;
    b.JadeLevels.assign(1, JadeLevel{});
    b.JadeTasks.assign(1, JadeTask{});

    const QFileInfo info(c.folders().programFile("jadetask.xml"));
    if (!info.isFile() || info.isHidden() || info.size() > kJadeTaskMaxBytes) return;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return;
    QDomDocument doc;
    if (!doc.setContent(file.read(std::min(info.size(), kJadeTaskMaxBytes)))) return;
    const QDomElement root = doc.documentElement();
    if (root.isNull()) return;

    const QDomElement rank = root.firstChildElement("rank");
    if (!rank.isNull()) {
        const int n = CountOf(rank, kMaxLevels);
        if (n >= 0) {
            b.JadeLevels.assign(static_cast<size_t>(n) + 1, JadeLevel{});
            for (int i = 1; i <= n; ++i) {
                const QDomElement lvl = rank.firstChildElement("lvl" + QString::number(i));
                if (!lvl.isNull()) ReadLevel(lvl, i, b.JadeLevels[static_cast<size_t>(i)]);
            }
        }
    }

    const QDomElement tasks = root.firstChildElement("task");
    if (tasks.isNull()) return;
    const int m = CountOf(tasks, kMaxTasks);
    if (m < 0) return;
    b.JadeTasks.assign(static_cast<size_t>(m) + 1, JadeTask{});
    for (int i = 1; i <= m; ++i) {
        const QDomElement task = tasks.firstChildElement("task_" + QString::number(i));
        if (!task.isNull()) ReadTask(task, b.JadeTasks[static_cast<size_t>(i)]);
    }
}

void HideJadeTask(Client& c) {
    if (MainForm* f = c.mainForm) f->Pic_Jadetask.setVisible(false);
}

void InitJadeTask(Client& c) {
    auto& e = c.st.economy;
    auto& b = e.bets;
    b.JadeLevels.assign(1, JadeLevel{});
    b.JadeTasks.assign(1, JadeTask{});
    b.JadeFinishStart = 0;
    e.JadeAniStep = 0;

    LoadJadeTaskXml(c);

    if (MainForm* f = c.mainForm) {
        const float xs = c.st.shared.XScale, ys = c.st.shared.YScale;
        f->Pic_Jadetask.Move(680 * xs, 88 * ys, 200, 70);

        APNG& jade = *f->APNG_Jadefinish;
        jade.LoadAnimation(703, 0, 0, 4, 4);
        jade.Pause();
        jade.setVisible(false);
        jade.Move(340 * xs, 171 * ys, 350 * ys, 350 * ys);
        jade.raise();
        jade.Start(-1, 100);

        APNG& frame = *f->APNG_JadeKuang;
        frame.LoadAnimation(705, 0, 0, 1, 1);
        frame.Pause();
        frame.setVisible(false);
        frame.Move(jade.Left() - 30 * xs, jade.Top() + jade.Height() - 50 * xs, 418 * xs, 86 * ys);
        frame.lower();
        frame.Start(-1, 100);

        APNG& digit = *f->APNG_JadeNum.at(0);
        digit.LoadAnimation(704, 0, 0, 1, 10);
        digit.Pause();
        digit.setVisible(false);
        digit.Move(frame.Left() + 134 * xs, frame.Top() + 30 * xs, 22 * xs, 29 * ys);
        digit.raise();
    }

    HideJadeTask(c);
    e.JadeFinishAniOn = false;
    b.PrizeAniRunning = false;
    b.JadeFinishActive = false;
}

}  // namespace lanyu
