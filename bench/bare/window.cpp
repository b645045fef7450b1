// The yardstick of bench/startup: a bare Qt program that shows one window
// with a Chinese label, so that the same CJK font is loaded as in the client.
// Once the label has been painted it prints the CPU time used since exec;
// a second later its peak resident memory; then it ends.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

long CpuMsSinceExec() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000L + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000L;
}

long PeakResidentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (painted_) return;
        painted_ = true;
        std::printf("bare window: cpu %ld ms since its start\n", CpuMsSinceExec());
        std::fflush(stdout);
        QTimer::singleShot(1000, [] {
            std::printf("bare window: peak %ld KiB\n", PeakResidentKiB());
            QApplication::quit();
        });
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Label label(QStringLiteral("澜屿麻将 欢迎光临"));
    QFont font;
    font.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
    font.setPointSize(12);
    label.setFont(font);
    label.resize(1024, 768);
    label.show();
    return QApplication::exec();
}
