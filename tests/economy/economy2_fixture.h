// A laid-out table for the props host, the winners list, the jade exchange
// and the goods shop, with the test props plug-in at hand.
#pragma once

#include <QDir>
#include <QFile>
#include <QLibrary>

#include "economy/economy.h"
#include "economy/props_plugin.h"
#include "plugin/test_plugin_script.h"
#include "table/table_fixture.h"
#include "transport/transport.h"

namespace lanyu::test {

class Economy2Test : public TableTest {
protected:
    Economy2Test() {
        InitNetwork(c);
        startUp(1024, 768);
        // The web settings the build lays beside the program.
        QFile::copy(QStringLiteral(LANYU_SOURCE_DIR "/resources/web.ini"), c.folders().programFile("web.ini"));
    }

    // Puts the test plug-in where the client looks for it; returns its script.
    TestPluginScript& installPlugin() {
        const QString target = PropsPluginPath(c);
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(LANYU_TEST_PLUGIN), target));
        QLibrary lib(target);
        EXPECT_TRUE(lib.load()) << lib.errorString().toStdString();
        auto fn = reinterpret_cast<TestPluginScriptFn>(lib.resolve(kTestScriptSymbol));
        EXPECT_NE(fn, nullptr);
        return *fn();
    }

    // The plug-in loaded at a table, as the first seat record loads it.
    TestPluginScript& loadPlugin(bool chests = false) {
        TestPluginScript& s = installPlugin();
        s.chests = chests;
        s.layout = layout();
        c.st.shared.OnTable = true;
        InitQuillet(c);
        return s;
    }

    // Chests in three rows of five, gathering at (500, 300).
    static ChestLayout layout() {
        ChestLayout L;
        for (int i = 0; i < 15; ++i) L.ChestPos[i] = {100 + 60 * (i % 5), 100 + 80 * (i / 5)};
        L.ChestCentre = {500, 300};
        L.PrizeDest = {{{500, 600}, {100, 300}, {500, 50}, {900, 300}}};
        L.ChestPromptPos = {512, 400};
        L.PropShowTiming = {50, 40};
        L.ChestSize = {40, 40};
        L.PrizeSize = {60, 60};
        L.ChestPicture = QImage(40, 40, QImage::Format_ARGB32);
        L.ChestPicture.fill(Qt::yellow);
        L.PrizePicture = QImage(60, 60, QImage::Format_ARGB32);
        L.PrizePicture.fill(Qt::red);
        return L;
    }

    // The frames waiting in the send ring, oldest first.
    std::vector<Frame> sentFrames() const {
        std::vector<Frame> out;
        const auto& n = c.st.net;
        for (int32_t at = n.SendRead; at != n.SendWrite; at = (at + kFrameSize) % kRingSize) {
            Frame f{};
            std::copy(n.SendRing.begin() + at, n.SendRing.begin() + at + kFrameSize, f.begin());
            out.push_back(f);
        }
        return out;
    }

    static bool called(const TestPluginScript& s, const std::string& call) {
        return std::find(s.calls.begin(), s.calls.end(), call) != s.calls.end();
    }
};

}  // namespace lanyu::test
