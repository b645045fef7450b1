// Drawing of the program's pictures from the rows of resources/pictures.tsv.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace resgen {

struct Row {
    int id = 0, width = 0, height = 0, frames = 1;
    QString kind, style, text, what;
};

// Parses the manifest; throws std::runtime_error on a malformed line.
std::vector<Row> readManifest(const QString& path);

// The frames of one picture, each width x height, ARGB.
std::vector<QImage> draw(const Row& row);

// Whether the picture is stored as PNG (the sprite sheets) rather than GIF.
bool isPng(const Row& row);

}  // namespace resgen
