// The reference side of the GIF tests: giflib reading the same bytes, and
// files made by gifsicle and ImageMagick at run time.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace lanyu::test {

struct RefFrame {
    int left = 0, top = 0, width = 0, height = 0;
    int delayMs = 0, disposal = 0, transparentIndex = -1;
    bool interlaced = false;
    std::vector<uint32_t> palette;   // the table this frame is drawn with
    std::vector<uint8_t> indices;
};

struct RefGif {
    bool ok = false;
    int screenWidth = 0, screenHeight = 0;
    int loopCount = 0;
    std::vector<RefFrame> frames;
};

// DGifSlurp over the bytes.
RefGif giflibDecode(const QByteArray& bytes);

QByteArray readFile(const QString& path);

// Runs a program; true when it exits with 0.
bool run(const QString& program, const QStringList& args);

// ImageMagick's convert (the real one, whatever wraps it on PATH); empty when missing.
QString imageMagick();

// Every frame of the file composed by ImageMagick (-coalesce), RGBA, each
// screenWidth x screenHeight; empty on failure.
std::vector<std::vector<uint32_t>> coalesce(const QString& path, int* width, int* height);

// Corpus of GIFs made with gifsicle and ImageMagick in dir; returns their paths.
QStringList makeCorpus(const QString& dir);

// GIF files that installed packages ship.
QStringList systemGifs();

}  // namespace lanyu::test
