// resgen: draws the program's pictures and makes its sound effects.
//
//   resgen --manifest resources/pictures.tsv --out DIR [--qrc FILE]
//          [--sheet PREFIX] [--music DIR]
//
// Every row of the manifest becomes DIR/<id>.gif (the sprite sheets
// DIR/<id>.png), encoded with the program's own GIF writer; --qrc writes the
// resource list that embeds them under ":/GIF/<id>"; --sheet writes contact
// sheets PREFIX-1.png, PREFIX-2.png... with every picture and its id, for
// judging the art by eye; --music writes the six effect WAV files.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <random>

#include "art.h"
#include "controls/gif_codec.h"

using namespace resgen;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes, bool keepIfSame = true) {
    QFile old(path);
    // When keepIfSame is false the old file is deleted first, so the comparison below cannot match
    // and the file is always rewritten with a fresh time stamp.
    if (!keepIfSame) old.remove();
    // When the file already holds exactly these bytes, nothing is written and the call reports
    // success.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) return true;  // keep its time stamp
    old.close();
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any previous file in place.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QByteArray encodePicture(const Row& r, const std::vector<QImage>& frames) {
    // A sprite sheet stores only its first frame, as PNG.
    if (isPng(r)) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        frames[0].convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG");
        return png;
    }
    if (frames.size() == 1) return lanyu::gif::encodeImage(frames[0]);
    // Several frames become one animation in which every frame gets the same delay value of 120.
    return lanyu::gif::encodeAnimation(frames, std::vector<int>(frames.size(), 120), 0);
}

QByteArray qrc(const std::vector<Row>& rows) {
    QByteArray out = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/GIF\">\n";
    for (const Row& r : rows)
        out += QString("  <file alias=\"%1\">%1.%2</file>\n").arg(r.id).arg(isPng(r) ? "png" : "gif").toUtf8();
    out += "</qresource>\n</RCC>\n";
    return out;
}

// Pages of 8 x 8 cells; each picture scaled down to fit its cell.
bool contactSheets(const std::vector<Row>& rows, const std::vector<QImage>& firsts, const QString& prefix) {
    // Each cell is 150 pixels square with a 16-pixel label strip under it.
    const int cols = 8, perPage = 64, cell = 150, label = 16;
    for (size_t start = 0, page = 1; start < rows.size(); start += perPage, ++page) {
        const size_t n = std::min<size_t>(perPage, rows.size() - start);
        // The page is only as tall as its filled rows: for example, a last page of 20 pictures has
        // 3 rows, giving 1200 x 498 pixels.
        QImage sheet(cols * cell, static_cast<int>((n + cols - 1) / cols) * (cell + label), QImage::Format_RGB32);
        sheet.fill(QColor(40, 90, 60));  // the table's green, as the pictures are seen
        QPainter p(&sheet);
        p.setFont(QFont("WenQuanYi Zen Hei", 11));
        for (size_t i = 0; i < n; ++i) {
            const QImage& img = firsts[start + i];
            const int x = static_cast<int>(i % cols) * cell, y = static_cast<int>(i / cols) * (cell + label);
            // Only pictures larger than 142 pixels on a side are scaled, keeping their aspect
            // ratio. Smaller ones are drawn at their own size and centred in the cell.
            QImage fit = img.width() > cell - 8 || img.height() > cell - 8
                             ? img.scaled(cell - 8, cell - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : img;
            p.drawImage(x + (cell - fit.width()) / 2, y + (cell - fit.height()) / 2, fit);
            p.setPen(Qt::white);
            // The label gives the id and the picture's unscaled size.
            p.drawText(QRect(x, y + cell, cell, label), Qt::AlignCenter,
                       QString("%1 %2x%3").arg(rows[start + i].id).arg(img.width()).arg(img.height()));
        }
        // Painting has to be ended before the sheet is saved, so that every draw call has reached
        // the image.
        p.end();
        if (!sheet.save(QString("%1-%2.png").arg(prefix).arg(page))) return false;
    }
    return true;
}

// ---- sound effects ----

constexpr int kRate = 22050;

// Builds a mono 16-bit PCM WAV at kRate. The RIFF size is 36 header bytes plus the data, the byte
// rate is 2 bytes times kRate, and the block align is 2. One second therefore gives 22050 samples
// and 44100 data bytes.
QByteArray wav(const std::vector<float>& s) {
    QByteArray b;
    auto u32 = [&](quint32 v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); };
    auto u16 = [&](quint16 v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); };
    const quint32 bytes = static_cast<quint32>(s.size() * 2);
    b += "RIFF"; u32(36 + bytes); b += "WAVE";
    b += "fmt "; u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    b += "data"; u32(bytes);
    // Samples are clamped to [-1, 1] and scaled by 30000, which keeps mixed peaks below the 16-bit
    // limit.
    for (float v : s) u16(static_cast<quint16>(static_cast<qint16>(std::clamp(v, -1.0f, 1.0f) * 30000)));
    return b;
}

void tone(std::vector<float>& s, double at, double len, double freq, double vol) {
    const size_t a = static_cast<size_t>(at * kRate), n = static_cast<size_t>(len * kRate);
    if (s.size() < a + n) s.resize(a + n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The envelope rises linearly to full over the first 5 ms and then decays exponentially,
        // reaching e^-3 at the end of the note. A second harmonic at 0.3 strength is added.
        const double env = std::min(1.0, t * 200) * std::exp(-3.0 * t / len);
        s[a + i] += static_cast<float>(vol * env * (std::sin(2 * M_PI * freq * t) + 0.3 * std::sin(4 * M_PI * freq * t)));
    }
}

// A percussive click made of low-passed noise plus a 900 Hz sine, both decaying by e^-60t, which
// is about 1/e after 17 ms.
void knock(std::vector<float>& s, double at, double len, double vol, std::mt19937& rng) {
    std::uniform_real_distribution<float> noise(-1, 1);
    const size_t a = static_cast<size_t>(at * kRate), n = static_cast<size_t>(len * kRate);
    if (s.size() < a + n) s.resize(a + n, 0.0f);
    float lp = 0;
    for (size_t i = 0; i < n; ++i) {
        // This one-pole low-pass keeps 0.6 of the previous value and softens the white noise.
        lp = lp * 0.6f + noise(rng) * 0.4f;
        const double t = static_cast<double>(i) / kRate;
        s[a + i] += static_cast<float>(vol * std::exp(-t * 60) * (lp + 0.6 * std::sin(2 * M_PI * 900 * t)));
    }
}

bool writeMusic(const QString& dir) {
    QDir().mkpath(dir);
    // The fixed seed makes the noise, and so the WAV bytes, identical on every run, so writeFile
    // leaves unchanged files untouched.
    std::mt19937 rng(7);
    std::vector<float> music, dapai, qupai, xipai, zhise, tishi;
    const double notes[] = {392, 440, 523.25, 587.33, 659.25, 587.33, 523.25, 440,
                            392, 329.63, 392, 440, 523.25, 440, 392, 392};
    // There are 16 notes 0.3 s apart, each ringing for 0.5 s, so the last one ends at 5.0 s.
    for (int i = 0; i < 16; ++i) tone(music, i * 0.3, 0.5, notes[i], 0.25);
    // Cutting to 16 x 0.3 = 4.8 s drops the last note's tail, so the clip length equals the beat
    // grid.
    music.resize(static_cast<size_t>(16 * 0.3 * kRate));  // loops without a gap
    knock(dapai, 0, 0.15, 0.9, rng);
    knock(qupai, 0, 0.1, 0.7, rng);
    knock(qupai, 0.12, 0.1, 0.7, rng);
    // Fourteen quick knocks, with a 0 to 20 ms offset repeating every three, make the rhythm
    // uneven.
    for (int i = 0; i < 14; ++i) knock(xipai, i * 0.06 + (i % 3) * 0.01, 0.08, 0.45, rng);
    // Seven knocks get quieter, with volume going from 0.5 down to 0.2.
    for (int i = 0; i < 7; ++i) knock(zhise, i * 0.07, 0.05, 0.5 - i * 0.05, rng);
    tone(tishi, 0, 0.15, 1320, 0.5);
    tone(tishi, 0.18, 0.15, 1320, 0.5);
    const std::pair<const char*, std::vector<float>*> files[] = {
        {"majiang", &music}, {"dapai", &dapai}, {"qupai", &qupai},
        {"xipai", &xipai},   {"zhise", &zhise}, {"tishi", &tishi}};
    for (auto& [name, samples] : files)
        if (!writeFile(dir + "/" + name + ".wav", wav(*samples))) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets painting and fonts work without a display, unless the caller has
    // chosen a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString manifest, out, qrcFile, sheet, music;
    const QStringList args = app.arguments();
    // Options are read in pairs, so a trailing option without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--manifest") manifest = args[i + 1];
        else if (args[i] == "--out") out = args[i + 1];
        else if (args[i] == "--qrc") qrcFile = args[i + 1];
        else if (args[i] == "--sheet") sheet = args[i + 1];
        else if (args[i] == "--music") music = args[i + 1];
        else { std::fprintf(stderr, "resgen: unknown option %s\n", qPrintable(args[i])); return 2; }
    }
    // Sounds are written before the manifest is checked, so --music can be used on its own.
    if (!music.isEmpty() && !writeMusic(music)) { std::fprintf(stderr, "resgen: cannot write sounds\n"); return 1; }
    if (manifest.isEmpty()) return 0;
    // A manifest needs at least one of --out or --sheet.
    if (out.isEmpty() && sheet.isEmpty()) {
        std::fprintf(stderr, "usage: resgen --manifest TSV --out DIR [--qrc FILE] [--sheet PREFIX] [--music DIR]\n");
        return 2;
    }
    try {
        const std::vector<Row> rows = readManifest(manifest);
        std::vector<QImage> firsts;
        if (!out.isEmpty()) QDir().mkpath(out);
        for (const Row& r : rows) {
            const std::vector<QImage> frames = draw(r);
            // First frames are kept for the contact sheets even when no output directory is given.
            firsts.push_back(frames[0]);
            if (!out.isEmpty() &&
                !writeFile(QString("%1/%2.%3").arg(out).arg(r.id).arg(isPng(r) ? "png" : "gif"), encodePicture(r, frames)))
                throw std::runtime_error("cannot write picture " + std::to_string(r.id));
        }
        // The list is written afresh every time, so that the embedding step
        // runs again whenever a picture may have changed.
        if (!qrcFile.isEmpty() && !writeFile(qrcFile, qrc(rows), false)) throw std::runtime_error("cannot write the qrc");
        if (!sheet.isEmpty() && !contactSheets(rows, firsts, sheet)) throw std::runtime_error("cannot write the sheets");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
