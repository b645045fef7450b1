// Small files and pictures that several tests build.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace lanyu::test {

// A picture of one colour.
QImage solid(int w, int h, QColor c);
// A short silent PCM WAV file (8 kHz, 16-bit mono, 8 samples).
QByteArray silentWav();

// Makes an existing file unreadable for the calling thread while it lives,
// also when the tests run as root: the file's mode becomes 0200, and the
// thread gives up the capabilities that would let it read past a file's mode
// (they stay permitted and come back with the file's mode when this goes).
// readable() tells whether the file can still be opened for reading.
class UnreadableFile {
public:
    explicit UnreadableFile(QString path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;
    bool readable() const;

private:
    QString path_;
    bool capsDropped_ = false;
    unsigned effective_[2] = {0, 0};
};

}  // namespace lanyu::test
