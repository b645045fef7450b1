// Small files and pictures that several tests build.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace lanyu::test {

// A picture of one colour.
QImage solid(int w, int h, QColor c);
// A short silent PCM WAV file (8 kHz, 16-bit mono, 8 samples).
QByteArray silentWav();

}  // namespace lanyu::test
