// Music, effects and voices. Music and effects share one channel, so any
// effect ends the music; voices have one channel per screen side. All files
// are WAV files in ../common beside the program folder; a missing file plays
// nothing.
#pragma once

#include <QString>
#include <cstdint>

namespace lanyu {

class Client;
struct PlayerDetail;

void InitSoundFiles(Client& c);
// Opens the sound device; without one the client stays silent (SoundOn off).
void InitDirectSound(Client& c);
// Plays file on the shared channel, once or looping; the third argument is
// not used. Whatever played there before stops.
void PlaySound(Client& c, const QString& file, bool looping, int unused = 0);
void StopSound(Client& c);
// 0 (-30 dB) to 3000 (full volume); anything else is ignored.
void SetSoundVolume(Client& c, int32_t volume);
// Plays file once on the channel of screen side 0..3, turned down 8 dB.
void PlayVoice(Client& c, const QString& file, int side);

// The voice file of a player: CommonPath & "v" & the two voice-path parts &
// sex & voice number & suffix ("01.wav", "45.wav", "a3.wav"...). The parts come
// from the server, so only letters and digits are taken; any other character
// gives an empty name, which plays nothing.
QString VoiceFileName(Client& c, const PlayerDetail& d, const QString& suffix);

}  // namespace lanyu
