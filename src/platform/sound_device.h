// The sound device: buffers made from WAV files, played once or looping,
// stopped, rewound, and turned down in hundredths of a decibel (0 is full
// volume, -10000 silence). Two back ends: Qt Multimedia for a real audio
// output, and a silent one that only records what it was asked to do, for the
// tests and for machines without audio.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace lanyu {

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual void play(bool looping) = 0;
    virtual void stop() = 0;
    virtual void setCurrentPosition(int bytes) = 0;
    virtual void setVolume(int hundredthsDb) = 0;  // clamped to -10000..0
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // A buffer holding the WAV file; null when the file is missing or not a
    // PCM WAV file.
    virtual std::unique_ptr<SoundBuffer> createBuffer(const QString& wavFile) = 0;
};

// Whether the file is a PCM WAV file whose chunks lie within the file.
bool isPlayableWav(const QString& file);

// The default audio output through Qt Multimedia; null when there is none.
std::unique_ptr<SoundDevice> openQtSoundDevice();

// Plays nothing; keeps a log of every call ("create FILE", "play FILE once",
// "play FILE looping", "stop FILE", "position FILE 0", "volume FILE -800",
// "drop FILE") that outlives the device's buffers.
class SilentSoundDevice : public SoundDevice {
public:
    std::unique_ptr<SoundBuffer> createBuffer(const QString& wavFile) override;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // The files that are playing now (started and neither stopped nor dropped;
    // a buffer played once counts as playing until then).
    std::shared_ptr<std::vector<std::string>> playing = std::make_shared<std::vector<std::string>>();
};

}  // namespace lanyu
