#include "shared/sound.h"

#include "client/client.h"

namespace lanyu {

namespace {

constexpr int kVoiceVolume = -800;

bool plainName(const QString& s) {
    for (QChar ch : s)
        if (!(ch.isDigit() || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) || ch.unicode() > 127)
            return false;
    return true;
}

// A file in the voice folder must be named from letters and digits only: its
// parts come from the server, and nothing they hold may lead out of the folder.
// Any other file there is taken as missing.
QString checkedFile(Client& c, const QString& file) {
    const QString& voices = c.st.net.CommonPath;
    if (voices.isEmpty() || !file.startsWith(voices)) return file;
    const QString name = file.mid(voices.size());
    if (!name.endsWith(".wav") || !plainName(name.chopped(4)) || name.size() == 4) return {};
    return file;
}

}  // namespace

void InitSoundFiles(Client& c) {
    auto& n = c.st.net;
    const QString music = c.folders().common() + "/music/";
    const char* files[] = {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"};
    for (int i = 1; i <= 6; ++i) n.SoundFile(i) = music + files[i - 1] + ".wav";
    n.CommonPath = c.folders().common() + "/tovrex/";
}

void InitDirectSound(Client& c) {
    auto& n = c.st.net;
    if (n.SoundDevice) return;
    n.SoundDevice = c.openSoundDevice();
    if (!n.SoundDevice) {
        // No audio output: keep a silent device so that every later call is
        // harmless, and switch sound off for good.
        n.SoundDevice = std::make_unique<SilentSoundDevice>();
        n.SoundOn = false;
    }
}

void PlaySound(Client& c, const QString& file, bool looping, int) {
    auto& n = c.st.net;
    if (n.EffectBuffer) {
        n.EffectBuffer->stop();
        n.EffectBuffer.reset();
    }
    if (!n.SoundDevice) return;
    n.EffectBuffer = n.SoundDevice->createBuffer(checkedFile(c, file));
    if (n.EffectBuffer) n.EffectBuffer->play(looping);
}

void StopSound(Client& c) {
    // Nothing playing is nothing to stop, not a failure of the device.
    if (!c.st.net.EffectBuffer) return;
    c.st.net.EffectBuffer->stop();
    c.st.net.EffectBuffer->setCurrentPosition(0);
}

void SetSoundVolume(Client& c, int32_t volume) {
    if (volume < 0 || volume > 3000 || !c.st.net.EffectBuffer) return;
    c.st.net.EffectBuffer->setVolume(volume - 3000);
}

void PlayVoice(Client& c, const QString& file, int side) {
    auto& n = c.st.net;
    if (side < 0 || side > 3 || !n.SoundDevice) return;
    auto& slot = n.VoiceBuffer[static_cast<size_t>(side)];
    if (slot) {
        slot->stop();
        slot.reset();
    }
    slot = n.SoundDevice->createBuffer(checkedFile(c, file));
    if (!slot) return;
    slot->play(false);
    slot->setVolume(kVoiceVolume);
}

QString VoiceFileName(Client& c, const PlayerDetail& d, const QString& suffix) {
    const QString name = "v" + d.voice_pack + d.voice_set + QString::number(d.sex) +
                         QString::number(d.voice_variant);
    if (!plainName(name) || !suffix.endsWith(".wav") || !plainName(suffix.chopped(4))) return {};
    return c.st.net.CommonPath + name + suffix;
}

}  // namespace lanyu
