// A table with its walls built for a hand: the local player at seat 0, so the
// seats 3, 2 and 1 sit at sides 1, 2 and 3.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <initializer_list>

#include "support/test_files.h"
#include "table_fixture.h"
#include "platform/sound_device.h"
#include "shared/sound.h"

namespace lanyu::test {

class HandTest : public TableTest {
protected:
    MainForm& newHand(int w = 1280, int h = 1024) {
        MainForm& f = startUp(w, h);
        c.st.net.SoundOn = false;
        const uint8_t seatAtSide[4] = {1, 8, 4, 2};
        for (int s = 0; s <= 3; ++s) c.st.shared.custom(s).seat = seatAtSide[s];
        SetInit(c);
        InitDesk(c);
        OperInit(c);
        BuildWall(c);
        return f;
    }

    Image& slot(int i) { return form->MJ_Image(i); }
    PlayerRec& side(int s) { return c.st.shared.custom(s); }
    TableState& t() { return c.st.table; }

    // The local hand as given, unsorted, on slots from firstSlot on, each
    // standing in its place with its upright face.
    void giveOwnHand(std::initializer_list<int16_t> codes, int firstSlot = 100) {
        PlayerRec& r = side(0);
        int i = r.First;
        for (int16_t code : codes) {
            MJEntry& e = r.mj(i);
            e = {0, code, static_cast<int16_t>(firstSlot + i - r.First)};
            slot(e.image).Move(r.HandLeft + i * 48.0 * X(), r.HandTop, 48 * X(), 78 * Y());
            SetMJPicture(c, e.image, TilePictureNumber(code, 4));
            ++i;
        }
        r.sum = static_cast<int16_t>(codes.size());
    }

    // n face-down tiles in another side's hand, on slots from firstSlot on.
    void giveOtherHand(int s, int n, int firstSlot) {
        PlayerRec& r = side(s);
        for (int k = 0; k < n; ++k) r.mj(r.First + k) = {1, 0, static_cast<int16_t>(firstSlot + k)};
        r.sum = static_cast<int16_t>(n);
    }

    bool shows(int slotIndex, int picture) {
        const QImage want = GetResGif(c, 201 + picture, "GIF");
        return !want.isNull() && slot(slotIndex).Picture().convertToFormat(QImage::Format_ARGB32) ==
                                     want.convertToFormat(QImage::Format_ARGB32);
    }

    // A sound device that keeps what plays, with the effect and voice files in place.
    std::shared_ptr<std::vector<std::string>> recordSounds(std::initializer_list<QString> files) {
        InitSoundFiles(c);
        for (const QString& path : files) {
            QDir().mkpath(QFileInfo(path).path());
            QFile out(path);
            if (out.open(QIODevice::WriteOnly)) out.write(silentWav());
        }
        auto device = std::make_unique<SilentSoundDevice>();
        auto playing = device->playing;
        c.st.net.SoundDevice = std::move(device);
        c.st.net.SoundOn = true;
        return playing;
    }
};

}  // namespace lanyu::test
