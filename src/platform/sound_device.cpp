/*
 * Checks that a WAV file is plain PCM before any buffer is made. It provides two devices on top of
 * that check: one plays through QSoundEffect, and a silent one writes every call to a log. Both
 * return null for a file that fails the check, so callers meet the same refusals either way.
 * Silent buffers hold the log and the playing list through shared_ptr, so those records outlive
 * the buffers and the device.
 */
#include "platform/sound_device.h"

#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace lanyu {

// Reads the 12-byte RIFF/WAVE header, then walks the chunks by their 8-byte headers until both fmt
// and data have been seen; any other chunk is skipped.
bool isPlayableWav(const QString& file) {
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    char head[12];
    if (f.read(head, 12) != 12 || memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    bool fmtOk = false, dataOk = false;
    qint64 pos = 12;
    while (pos + 8 <= size && !(fmtOk && dataOk)) {
        char ch[8];
        f.seek(pos);
        if (f.read(ch, 8) != 8) return false;
        const quint32 len = qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(ch + 4));
        // A chunk whose declared length runs past the file's end rejects the whole file.
        if (static_cast<qint64>(len) > size - pos - 8) return false;  // chunk runs past the end
        if (memcmp(ch, "fmt ", 4) == 0) {
            char fmt[16];
            if (len < 16 || f.read(fmt, 16) != 16) return false;
            const auto* u = reinterpret_cast<const uchar*>(fmt);
            const quint16 format = qFromLittleEndian<quint16>(u);
            const quint16 channels = qFromLittleEndian<quint16>(u + 2);
            const quint16 bits = qFromLittleEndian<quint16>(u + 14);
            // Bytes 0, 2 and 14 of the fmt body give format, channels and bits; only format 1
            // (PCM), mono or stereo, 8 or 16 bits passes.
            fmtOk = format == 1 && channels >= 1 && channels <= 2 && (bits == 8 || bits == 16);
            if (!fmtOk) return false;
        } else if (memcmp(ch, "data", 4) == 0) {
            // A data chunk that comes before any fmt chunk rejects the file.
            dataOk = fmtOk;
            if (!dataOk) return false;
        }
        // Chunks are padded to an even length; for example, a 7-byte chunk at 12 moves the
        // position to 12+8+7+1 = 28.
        pos += 8 + len + (len & 1);
    }
    return fmtOk && dataOk;
}

namespace {

class QtSoundBuffer : public SoundBuffer {
public:
    explicit QtSoundBuffer(const QString& file) { effect_.setSource(QUrl::fromLocalFile(file)); }
    void play(bool looping) override {
        effect_.setLoopCount(looping ? QSoundEffect::Infinite : 1);
        effect_.play();
    }
    void stop() override { effect_.stop(); }
    // The position is not passed on to QSoundEffect.
    void setCurrentPosition(int) override {}  // a stopped effect starts from the beginning
    void setVolume(int hundredthsDb) override {
        // Converts hundredths of a decibel to a linear gain with 10^(v/2000): -800 gives about
        // 0.398, -2000 gives 0.1, and -10000 or lower gives exactly 0.
        const int v = std::clamp(hundredthsDb, -10000, 0);
        effect_.setVolume(v <= -10000 ? 0.0f : static_cast<float>(std::pow(10.0, v / 2000.0)));
    }

private:
    QSoundEffect effect_;
};

class QtSoundDevice : public SoundDevice {
public:
    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavFile) override {
        if (!isPlayableWav(wavFile)) return nullptr;
        return std::make_unique<QtSoundBuffer>(wavFile);
    }
};

class SilentSoundBuffer : public SoundBuffer {
public:
    SilentSoundBuffer(std::string file, std::shared_ptr<std::vector<std::string>> log,
                      std::shared_ptr<std::vector<std::string>> playing)
        : file_(std::move(file)), log_(std::move(log)), playing_(std::move(playing)) {}
    ~SilentSoundBuffer() override {
        // A dropped buffer leaves the playing list, and its drop is logged.
        unlist();
        log_->push_back("drop " + file_);
    }
    void play(bool looping) override {
        log_->push_back("play " + file_ + (looping ? " looping" : " once"));
        // Removes one entry for this file name before adding one, so playing the same buffer again
        // does not grow the playing list.
        unlist();
        playing_->push_back(file_);
    }
    void stop() override {
        log_->push_back("stop " + file_);
        unlist();
    }
    void setCurrentPosition(int bytes) override {
        log_->push_back("position " + file_ + " " + std::to_string(bytes));
    }
    void setVolume(int hundredthsDb) override {
        log_->push_back("volume " + file_ + " " + std::to_string(std::clamp(hundredthsDb, -10000, 0)));
    }

private:
    void unlist() {
        // Removes only the first entry with this name, so two buffers made from the same file each
        // account for one entry.
        auto it = std::find(playing_->begin(), playing_->end(), file_);
        if (it != playing_->end()) playing_->erase(it);
    }
    std::string file_;
    std::shared_ptr<std::vector<std::string>> log_, playing_;
};

}  // namespace

std::unique_ptr<SoundDevice> openQtSoundDevice() {
    // Null when Qt lists no audio output.
    if (QMediaDevices::audioOutputs().isEmpty()) return nullptr;
    return std::make_unique<QtSoundDevice>();
}

std::unique_ptr<SoundBuffer> SilentSoundDevice::createBuffer(const QString& wavFile) {
    if (!isPlayableWav(wavFile)) return nullptr;
    // The log and the playing list use the file name alone, without its folders.
    const std::string name = QFileInfo(wavFile).fileName().toStdString();
    log->push_back("create " + name);
    return std::make_unique<SilentSoundBuffer>(name, log, playing);
}

}  // namespace lanyu
