// Proxy replies at each step of the SOCKS5 handshake, split into arbitrary
// deliveries; the bytes after a whole connect reply go on to the game
// server's stream.
#include <QTemporaryDir>

#include "client/client.h"
#include "fuzz_common.h"
#include "platform/fault.h"
#include "transport/transport.h"

using namespace lanyu;

namespace {

std::vector<QByteArray> seeds() {
    using lanyu::fuzz::asDeliveries;
    auto b = [](const char* s, int n) { return QByteArray(s, n); };
    return {
        QByteArray(1, '\0') + asDeliveries({b("\x05\x02", 2)}),
        QByteArray(1, '\1') + asDeliveries({b("\x01\x00", 2)}),
        QByteArray(1, '\2') + asDeliveries({b("\x05\x00\x00\x01\x7f\x00\x00\x01\x17\x70", 10)}),
        QByteArray(1, '\2') + asDeliveries({b("\x05\x00\x00\x03\x04host\x17\x70", 11), QByteArray(272, '\x01')}),
        QByteArray(1, '\2') + asDeliveries({b("\x05\x00\x00\x04", 4), QByteArray(18, '\0')}),
        QByteArray(1, '\0') + asDeliveries({b("\x05", 1), b("\xff", 1)}),
    };
}

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static QTemporaryDir* dir = new QTemporaryDir;
    auto client = Client::forTests(dir->path());
    Client& c = *client;
    InitNetwork(c);
    auto& n = c.st.net;
    static const int16_t steps[] = {2, 4, 6};
    n.ProxyStep = steps[data[0] % 3];
    n.ProxyDone = false;
    n.ProxyUser = QStringLiteral("user");
    n.ProxyUserLen = 4;
    n.ProxyPass = QStringLiteral("pass");
    n.ProxyPassLen = 4;
    n.ServerHost = QStringLiteral("127.0.0.1");
    n.ServerPort = 6000;
    try {
        for (const QByteArray& piece : lanyu::fuzz::deliveries(data + 1, size - 1)) {
            Winsock1_DataArrival(c, piece);
            if (n.ProxyDone && RingFill(n.RecvRead, n.RecvWrite) >= kFrameSize) GetMsg(c);
        }
    } catch (const ClientEnded&) {
        // a full proxy ring ends the client by design
    }
    return 0;
}
