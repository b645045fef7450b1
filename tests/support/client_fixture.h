// A fresh client on test services (manual clock, recording dialogs, ending by
// exception) in its own temporary folder.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "client/client.h"

namespace lanyu::test {

class ClientTest : public ::testing::Test {
protected:
    ClientTest() : client(Client::forTests(tmp.path())), c(*client) {}

    ManualClock& clock() { return *c.manualClock(); }
    RecordingDialogs& dialogs() { return *c.recordingDialogs(); }

    QTemporaryDir tmp;
    std::unique_ptr<Client> client;
    Client& c;
};

}  // namespace lanyu::test
