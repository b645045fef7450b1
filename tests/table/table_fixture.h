// A client with its main window, laid out the way start-up lays it out for a
// screen of the given size.
#pragma once

#include <memory>

#include "mainwindow/main_form.h"
#include "support/client_fixture.h"
#include "table/table.h"
#include "transport/pictures.h"

namespace lanyu::test {

class TableTest : public ClientTest {
protected:
    // The scale start-up takes from the screen: full size from 1024 x 768 up,
    // else the 800 x 600 frame.
    void setScreen(int w, int h) {
        auto& screen = dynamic_cast<FixedScreen&>(c.screen());
        screen.w = w;
        screen.h = h;
        const bool full = w >= 1024 && h >= 768;
        c.st.shared.XScale = full ? 1.0f : 800.0f / 1024.0f;
        c.st.shared.YScale = full ? 1.0f : 600.0f / 768.0f;
    }

    // Start-up's order: picture tables, status layout, window shown, play area.
    MainForm& startUp(int w, int h) {
        setScreen(w, h);
        InitPicIds(c);
        form = std::make_unique<MainForm>(c);
        InitDeskLayout(c);
        InitPlayAreaLayout(c);
        return *form;
    }

    float X() const { return c.st.shared.XScale; }
    float Y() const { return c.st.shared.YScale; }

    std::unique_ptr<MainForm> form;
};

// Place of an item in its container's draw list (higher is further in front).
inline int zIndex(const Item& it) {
    const auto& items = it.container()->items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == &it) return static_cast<int>(i);
    return -1;
}

}  // namespace lanyu::test
