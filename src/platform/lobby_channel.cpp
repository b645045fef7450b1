#include "platform/lobby_channel.h"

#include <QFileInfo>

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

WindowMessenger::WindowMessenger() = default;
WindowMessenger::~WindowMessenger() = default;
WindowMessenger::WindowMessenger(WindowMessenger&&) noexcept = default;
WindowMessenger& WindowMessenger::operator=(WindowMessenger&&) noexcept = default;

namespace {

// A window never writes unasked: bytes waiting, or an end of stream that came
// in while no events ran, mean the link is out of step or its window is gone.
bool linkUsable(QLocalSocket& s) {
    if (s.state() != QLocalSocket::ConnectedState) return false;
    s.waitForReadyRead(0);
    return s.state() == QLocalSocket::ConnectedState && s.bytesAvailable() == 0;
}

}  // namespace

void WindowMessenger::drop(const QString& title) {
    auto it = links_.find(title);
    if (it == links_.end()) return;
    it->second->abort();
    links_.erase(it);
}

// The title's link with the record written on it; null when no window of that
// title takes it.
QLocalSocket* WindowMessenger::deliver(const QString& title, const QByteArray& record) {
    auto it = links_.find(title);
    // A window that closed takes its socket file with it at once, while its
    // end of a kept link may linger a little: both must still be there.
    if (it != links_.end() && (!linkUsable(*it->second) || !QFileInfo::exists(windowChannelPath(title)))) {
        drop(title);
        it = links_.end();
    }
    const bool reused = it != links_.end();
    if (!reused) {
        auto s = connectTo(title);
        if (!s) return nullptr;
        it = links_.emplace(title, std::move(s)).first;
    }
    if (writeAll(*it->second, record)) return it->second.get();
    // A window that went away since the check refuses the record whole; the
    // window that holds the title now (if any) gets it. A link that merely
    // stalled may have taken part of it, so that one is not written again.
    const bool refused = it->second->state() != QLocalSocket::ConnectedState;
    drop(title);
    return reused && refused ? deliver(title, record) : nullptr;
}

bool WindowMessenger::reachable(const QString& title) {
    auto it = links_.find(title);
    if (it != links_.end() && linkUsable(*it->second) && QFileInfo::exists(windowChannelPath(title))) return true;
    drop(title);
    auto s = connectTo(title);
    if (!s) return false;
    links_.emplace(title, std::move(s));
    return true;
}

bool WindowMessenger::post(const QString& title, uint32_t msg, int32_t wParam, int32_t lParam) {
    return deliver(title, encodeRecord(0, msg, wParam, lParam)) != nullptr;
}

std::optional<int32_t> WindowMessenger::send(const QString& title, uint32_t msg, int32_t wParam,
                                             int32_t lParam, int timeoutMs) {
    QLocalSocket* s = deliver(title, encodeRecord(1, msg, wParam, lParam));
    if (!s) return std::nullopt;
    QElapsedTimer waited;
    waited.start();
    while (s->bytesAvailable() < kAnswerSize) {
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || s->state() != QLocalSocket::ConnectedState) {
            drop(title);  // an answer coming late must not pass for the next one
            return 0;
        }
        s->waitForReadyRead(static_cast<int>(left));
    }
    const QByteArray answer = s->read(kAnswerSize);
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
    // A link in the middle of a message finishes it (its sender gets the
    // answer) and goes afterwards.
    for (const QPointer<QLocalSocket>& link : links_)
        if (link && link->property("busy").toInt() == 0) delete link.data();
    links_.clear();
    if (!server_) return;
    server_->close();
    server_.reset();
    title_.clear();
}

bool WindowChannel::isOpen() const { return server_ && server_->isListening(); }

void WindowChannel::onNewConnection() {
    std::erase_if(links_, [](const QPointer<QLocalSocket>& link) { return link.isNull(); });
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* s = server_->nextPendingConnection();
        s->setParent(nullptr);
        links_.emplace_back(s);
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { onReadable(s); });
        if (s->bytesAvailable() > 0) onReadable(s);
    }
}

// Records are handled one at a time in the order they came. Should the window
// procedure run events (a dialog, say), the records behind arrive in there, and
// are still taken in order.
void WindowChannel::onReadable(QLocalSocket* s) {
    QPointer<WindowChannel> self(this);
    QPointer<QLocalSocket> link(s);
    while (link && self && server_ && link->state() == QLocalSocket::ConnectedState &&
           link->bytesAvailable() >= kRecordSize) {
        const QByteArray rec = link->read(kRecordSize);
        const auto* p = reinterpret_cast<const uchar*>(rec.constData());
        const uint32_t kind = qFromLittleEndian<uint32_t>(p);
        if (kind > 1) {  // not one of ours: nothing more on this link can be trusted
            link->abort();
            return;
        }
        WindowMessage m;
        m.msg = qFromLittleEndian<uint32_t>(p + 4);
        m.wParam = qFromLittleEndian<int32_t>(p + 8);
        m.lParam = qFromLittleEndian<int32_t>(p + 12);
        m.sent = kind == 1;

        link->setProperty("busy", link->property("busy").toInt() + 1);
        const int32_t result = proc_ ? proc_(m) : 0;
        if (!link) return;
        link->setProperty("busy", link->property("busy").toInt() - 1);
        if (m.sent && link->state() == QLocalSocket::ConnectedState) {
            QByteArray answer(kAnswerSize, '\0');
            qToLittleEndian<int32_t>(result, reinterpret_cast<uchar*>(answer.data()));
            link->write(answer);
            link->flush();
        }
    }
    // The window went away during a message on this link: the answer is out,
    // now the link goes too.
    if (link && (!self || !self->server_) && link->property("busy").toInt() == 0)
        link->disconnectFromServer();
}

}  // namespace lanyu
