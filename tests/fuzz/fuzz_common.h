// Shared by the fuzz targets: a headless application, cutting bytes into
// socket deliveries, and writing each target's starting inputs into the folder
// that LANYU_WRITE_SEEDS names.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace lanyu::fuzz {

inline void startApplication(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(*argc, *argv);  // lives as long as the process
    (void)app;
}

// Cuts input into deliveries as a socket might hand them over: each piece is
// a length byte (0 means 272, a whole frame) followed by up to that many bytes.
inline std::vector<QByteArray> deliveries(const uint8_t* data, size_t size) {
    std::vector<QByteArray> out;
    size_t i = 0;
    while (i < size) {
        size_t n = data[i++];
        if (n == 0) n = 272;
        n = std::min(n, size - i);
        out.emplace_back(reinterpret_cast<const char*>(data + i), static_cast<qsizetype>(n));
        i += n;
    }
    return out;
}

// The inverse: one delivery prefix per piece.
inline QByteArray asDeliveries(const std::vector<QByteArray>& pieces) {
    QByteArray out;
    for (const QByteArray& p : pieces) {
        for (qsizetype i = 0; i < p.size(); i += 255) {
            const QByteArray part = p.mid(i, 255);
            out.append(part.size() == 255 ? char(255) : char(part.size()));
            out.append(part);
        }
    }
    return out;
}

// When LANYU_WRITE_SEEDS is set, make() writes the target's seed inputs into
// that folder and the process ends.
inline void writeSeedsIfAsked(const std::function<std::vector<QByteArray>()>& make) {
    const char* dir = std::getenv("LANYU_WRITE_SEEDS");
    if (!dir || !*dir) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    int n = 0;
    for (const QByteArray& seed : make()) {
        QFile f(QString::fromLocal8Bit(dir) + QStringLiteral("/seed-%1").arg(n++, 4, 10, QChar('0')));
        if (f.open(QIODevice::WriteOnly)) f.write(seed);
    }
    std::exit(0);
}

// Writes the input over the file at path; false when it cannot be written.
inline bool writeInput(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(reinterpret_cast<const char*>(data), qsizetype(size)) == qsizetype(size);
}

}  // namespace lanyu::fuzz

// Every target starts alike: the application it needs, and with
// LANYU_WRITE_SEEDS set, its seed inputs written from make.
#define LANYU_FUZZ_INITIALIZE(make)                                      \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {       \
        lanyu::fuzz::startApplication(argc, argv);                       \
        lanyu::fuzz::writeSeedsIfAsked(make);                            \
        return 0;                                                        \
    }
