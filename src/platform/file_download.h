// One file fetched over http or https in the background (the client's transfer
// control). The body goes to a temporary file beside the
// target; the target is replaced only when the whole body has arrived with
// status 200, stayed under the size cap and passed the caller's check. The
// window is never blocked: the transfer runs on the event loop and reports
// through a callback.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace lanyu {

// The size cap of a downloaded picture (goods pictures, animated pictures).
inline constexpr qint64 kMaxPictureDownloadBytes = 512 * 1024;

class FileDownload : public QObject {
public:
    // Looks at the finished temporary file; true lets it replace the target.
    using Check = std::function<bool(const QString& tempPath)>;
    // How a transfer ended: installed is true when the target was replaced.
    using Done = std::function<void(bool installed, const QString& why)>;
    // How a fetch into memory ended: ok with the whole body, or why not.
    using Fetched = std::function<void(bool ok, const QByteArray& body, const QString& why)>;

    explicit FileDownload(qint64 maxBytes);
    ~FileDownload() override;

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
    void abort();

    qint64 maxBytes() const { return maxBytes_; }

private:
    bool startRequest(const QUrl& url);
    void readSome();
    void finished();
    void end(bool installed, const QString& why);

    qint64 maxBytes_;
    QNetworkAccessManager* net_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    std::unique_ptr<QTemporaryFile> temp_;  // the body of a transfer into a file
    QByteArray body_;                       // the body of a fetch into memory
    Fetched fetched_;
    QString target_;
    qint64 received_ = 0;
    bool tooLarge_ = false;
    Check check_;
    Done done_;
};

}  // namespace lanyu
