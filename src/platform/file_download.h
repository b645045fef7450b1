// One file fetched over http or https in the background (the client's transfer
// control). The body goes to a temporary file beside the
// target; the target is replaced only when the whole body has arrived with
// status 200, stayed under the size cap and passed the caller's check. The
// window is never blocked: the transfer runs on the event loop and reports
// through a callback, exactly once, within a bounded time.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/clock.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace lanyu {

// The size cap of a downloaded picture (goods pictures, animated pictures).
inline constexpr qint64 kMaxPictureDownloadBytes = 512 * 1024;

class FileDownload : public QObject {
public:
    // A transfer that receives nothing for kSilenceLimitMs (from the request
    // or from its last bytes), or that has not ended kTransferLimitMs after
    // the request, ends as a failure. A picture at the size cap still arrives
    // over a line of 2 KiB/s that never pauses for half a minute.
    static constexpr int kSilenceLimitMs = 30'000;
    static constexpr int kTransferLimitMs = 300'000;

    // Looks at the finished temporary file; true lets it replace the target.
    using Check = std::function<bool(const QString& tempPath)>;
    // How a transfer ended: installed is true when the target was replaced.
    using Done = std::function<void(bool installed, const QString& why)>;
    // How a fetch into memory ended: ok with the whole body, or why not.
    using Fetched = std::function<void(bool ok, const QByteArray& body, const QString& why)>;

    // The limits run on clock.
    FileDownload(qint64 maxBytes, Clock& clock);
    ~FileDownload() override;

    // The limits of the transfers started from now on (tests make them short).
    void setLimits(int silenceMs, int transferMs) {
        silenceMs_ = silenceMs;
        transferMs_ = transferMs;
    }

    // Whether an address may be fetched: http or https with a host.
    static bool allowedAddress(const QUrl& url);

    // Starts fetching url into target (an earlier transfer is abandoned).
    // False, with nothing started, when the address is not allowed.
    bool Execute(const QString& url, const QString& target, Check check, Done done);
    // Starts fetching url into memory, with the same rules (status 200, the
    // size cap); the body is handed to done. False, with nothing started,
    // when the address is not allowed.
    bool Fetch(const QString& url, Fetched done);
    bool busy() const { return reply_ != nullptr; }
    // Abandons the running transfer; its callback is never called.
    void abort();

    qint64 maxBytes() const { return maxBytes_; }

private:
    bool startRequest(const QUrl& url);
    void readSome();
    void finished();
    // Lets go of the reply: no signal of it reaches this object again.
    QNetworkReply* detach();
    void fail(const QString& why);
    void end(bool installed, const QString& why);

    qint64 maxBytes_;
    QNetworkAccessManager* net_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    std::unique_ptr<QTemporaryFile> temp_;  // the body of a transfer into a file
    QByteArray body_;                       // the body of a fetch into memory
    Fetched fetched_;
    QString target_;
    qint64 received_ = 0;
    Check check_;
    Done done_;
    int silenceMs_ = kSilenceLimitMs;
    int transferMs_ = kTransferLimitMs;
    Timer silence_;
    Timer whole_;
};

}  // namespace lanyu
