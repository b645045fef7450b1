// A client with its main window, laid out the way start-up lays it out for a
// screen of the given size.
#pragma once

#include <memory>

#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/client_fixture.h"
#include "table/table.h"
#include "shared/pictures.h"

namespace lanyu::test {

// The main window as start-up builds and lays it out for a w x h screen.
inline std::unique_ptr<MainForm> LaidOutWindow(Client& c, int w, int h) {
    auto& screen = dynamic_cast<FixedScreen&>(c.screen());
    screen.w = w;
    screen.h = h;
    auto form = std::make_unique<MainForm>(c);
    LayoutByScreen(c);
    InitPicIds(c);
    InitDeskLayout(c);
    InitPlayAreaLayout(c);
    return form;
}

class TableTest : public ClientTest {
protected:
    void setScreen(int w, int h) {
        auto& screen = dynamic_cast<FixedScreen&>(c.screen());
        screen.w = w;
        screen.h = h;
    }

    // The window as start-up builds it, before the table layouts: sized by
    // the screen, which fixes XScale and YScale, and the picture tables filled.
    MainForm& buildWindow(int w, int h) {
        setScreen(w, h);
        form = std::make_unique<MainForm>(c);
        LayoutByScreen(c);
        InitPicIds(c);
        return *form;
    }

    // Start-up's table layouts follow.
    MainForm& startUp(int w, int h) {
        buildWindow(w, h);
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
