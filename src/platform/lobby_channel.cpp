#include "platform/lobby_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>


namespace lanyu {

namespace {

constexpr int kRecordSize = 16;
constexpr int kAnswerSize = 4;
constexpr int kConnectWaitMs = 1000;

QByteArray encodeRecord(uint32_t kind, uint32_t msg, int32_t wParam, int32_t lParam) {
    QByteArray b(kRecordSize, '\0');
    auto* p = reinterpret_cast<uchar*>(b.data());
    qToLittleEndian<uint32_t>(kind, p);
    qToLittleEndian<uint32_t>(msg, p + 4);
    qToLittleEndian<int32_t>(wParam, p + 8);
    qToLittleEndian<int32_t>(lParam, p + 12);
    return b;
}

// Connects to the window of this title; null when there is none.
std::unique_ptr<QLocalSocket> connectTo(const QString& title) {
    const QString path = title.isEmpty() ? QString() : windowChannelPath(title);
    if (path.isEmpty()) return nullptr;
    auto s = std::make_unique<QLocalSocket>();
    s->connectToServer(path);
    if (s->state() != QLocalSocket::ConnectedState && !s->waitForConnected(kConnectWaitMs))
        return nullptr;
    return s;
}

bool writeAll(QLocalSocket& s, const QByteArray& bytes) {
    if (s.write(bytes) != bytes.size()) return false;
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(kConnectWaitMs)) return false;
    return true;
}

}  // namespace

namespace {

// A folder that only we own and only we can enter: nobody else can put a
// socket there that would pose as one of our windows.
bool privateFolder(const QString& dir) {
    struct stat st {};
    return ::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

// The user's own runtime folder (mode 0700): XDG_RUNTIME_DIR when it is
// private, else a folder of ours in the temporary folder.
QString runtimeFolder() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && privateFolder(QString::fromLocal8Bit(xdg))) return QString::fromLocal8Bit(xdg);
    const QString dir = QDir::tempPath() + "/lanyu-runtime-" + QString::number(::getuid());
    ::mkdir(QFile::encodeName(dir).constData(), 0700);
    if (!privateFolder(dir)) return {};  // someone else's folder: no window can be reached safely
    return dir;
}

QString windowChannelPath(const QString& title) {
    // The title is hashed so that any title gives a short, harmless file name.
    const QString dir = runtimeFolder();
    if (dir.isEmpty()) return {};
    const QByteArray h = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256).toHex();
    return dir + "/lanyu-window-" + QString::fromLatin1(h.left(32));
}

bool FindWindowByTitle(const QString& title) { return connectTo(title) != nullptr; }

bool PostWindowMessage(const QString& title, uint32_t msg, int32_t wParam, int32_t lParam) {
    auto s = connectTo(title);
    if (!s) return false;
    const bool ok = writeAll(*s, encodeRecord(0, msg, wParam, lParam));
    s->disconnectFromServer();
    return ok;
}

std::optional<int32_t> SendWindowMessage(const QString& title, uint32_t msg, int32_t wParam,
                                         int32_t lParam, int timeoutMs) {
    auto s = connectTo(title);
    if (!s) return std::nullopt;
    if (!writeAll(*s, encodeRecord(1, msg, wParam, lParam))) return std::nullopt;
    QElapsedTimer waited;
    waited.start();
    while (s->bytesAvailable() < kAnswerSize) {
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || s->state() != QLocalSocket::ConnectedState) return 0;
        s->waitForReadyRead(static_cast<int>(left));
    }
    QByteArray answer = s->read(kAnswerSize);
    s->disconnectFromServer();
    return qFromLittleEndian<int32_t>(reinterpret_cast<const uchar*>(answer.constData()));
}

WindowChannel::WindowChannel(WindowProc proc, QObject* parent) : QObject(parent), proc_(std::move(proc)) {}

WindowChannel::~WindowChannel() { close(); }

bool WindowChannel::open(const QString& title) {
    close();
    const QString path = title.isEmpty() ? QString() : windowChannelPath(title);
    if (path.isEmpty()) return false;
    // Listening replaces the socket file, so a live window is asked first; a
    // file that nobody answers on was left behind by a window that died.
    if (FindWindowByTitle(title)) return false;
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) return false;
    connect(server.get(), &QLocalServer::newConnection, this, &WindowChannel::onNewConnection);
    server_ = std::move(server);
    title_ = title;
    return true;
}

void WindowChannel::close() {
    if (!server_) return;
    server_->close();
    server_.reset();
    title_.clear();
}

bool WindowChannel::isOpen() const { return server_ && server_->isListening(); }

void WindowChannel::onNewConnection() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* s = server_->nextPendingConnection();
        // The socket outlives a close() of the window that happens inside its
        // own message handling.
        s->setParent(nullptr);
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { onReadable(s); });
        if (s->bytesAvailable() > 0) onReadable(s);
    }
}

void WindowChannel::onReadable(QLocalSocket* s) {
    if (s->property("handled").toBool() || s->bytesAvailable() < kRecordSize) return;
    s->setProperty("handled", true);
    const QByteArray rec = s->read(kRecordSize);
    const auto* p = reinterpret_cast<const uchar*>(rec.constData());
    const uint32_t kind = qFromLittleEndian<uint32_t>(p);
    if (kind > 1) {  // not one of ours
        s->abort();
        return;
    }
    WindowMessage m;
    m.msg = qFromLittleEndian<uint32_t>(p + 4);
    m.wParam = qFromLittleEndian<int32_t>(p + 8);
    m.lParam = qFromLittleEndian<int32_t>(p + 12);
    m.sent = kind == 1;

    QPointer<QLocalSocket> guard(s);
    const int32_t result = proc_ ? proc_(m) : 0;
    if (!guard) return;
    if (m.sent) {
        QByteArray answer(kAnswerSize, '\0');
        qToLittleEndian<int32_t>(result, reinterpret_cast<uchar*>(answer.data()));
        s->write(answer);
        s->flush();
    }
    s->disconnectFromServer();
}

}  // namespace lanyu
