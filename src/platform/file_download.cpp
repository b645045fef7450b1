#include "platform/file_download.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>
#include <utility>

namespace lanyu {

FileDownload::FileDownload(qint64 maxBytes, Clock& clock)
    : maxBytes_(maxBytes), silence_(clock), whole_(clock) {
    silence_.setSingleShot(true);
    whole_.setSingleShot(true);
    silence_.setHandler([this] { fail("nothing received in time"); });
    whole_.setHandler([this] { fail("not complete in time"); });
}

FileDownload::~FileDownload() { detach(); }

bool FileDownload::allowedAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool FileDownload::Execute(const QString& url, const QString& target, Check check, Done done) {
    abort();
    const QUrl u(url, QUrl::StrictMode);
    if (!allowedAddress(u)) return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    auto temp = std::make_unique<QTemporaryFile>(QFileInfo(target).absolutePath() + "/.download-XXXXXX");
    if (!temp->open()) return false;
    temp_ = std::move(temp);
    target_ = target;
    check_ = std::move(check);
    done_ = std::move(done);
    return startRequest(u);
}

bool FileDownload::Fetch(const QString& url, Fetched done) {
    abort();
    const QUrl u(url, QUrl::StrictMode);
    if (!allowedAddress(u)) return false;
    fetched_ = std::move(done);
    return startRequest(u);
}

bool FileDownload::startRequest(const QUrl& u) {
    received_ = 0;
    body_.clear();
    if (!net_) net_ = new QNetworkAccessManager(this);
    QNetworkRequest request(u);
    // Redirects may not leave http(s) or go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    reply_ = net_->get(request);
    reply_->setReadBufferSize(64 * 1024);
    // The body is refused once more of it has come than the cap allows, not
    // on its announced length: a server that announces much and then closes
    // early fails the reply by itself, and aborting it as well would end it twice.
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { silence_.start(silenceMs_); });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { readSome(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { finished(); });
    silence_.start(silenceMs_);
    whole_.start(transferMs_);
    return true;
}

QNetworkReply* FileDownload::detach() {
    silence_.stop();
    whole_.stop();
    QNetworkReply* r = std::exchange(reply_, nullptr);
    if (!r) return nullptr;
    r->disconnect(this);
    // A reply that has failed already has ended: aborting it would end it a
    // second time. Any other is aborted, which frees its connection.
    if (!r->isFinished() && r->error() == QNetworkReply::NoError) r->abort();
    r->deleteLater();
    return r;
}

void FileDownload::abort() {
    if (!detach()) return;
    temp_.reset();
    body_.clear();
    fetched_ = nullptr;
    done_ = nullptr;
    check_ = nullptr;
}

void FileDownload::fail(const QString& why) {
    detach();
    end(false, why);
}

void FileDownload::readSome() {
    if (!reply_) return;
    silence_.start(silenceMs_);
    while (reply_->bytesAvailable() > 0) {
        const QByteArray part = reply_->read(64 * 1024);
        received_ += part.size();
        if (received_ > maxBytes_) return fail("too large");
        if (!temp_)
            body_ += part;
        else if (temp_->write(part) != part.size())
            return fail("cannot write");
    }
}

void FileDownload::finished() {
    readSome();
    QNetworkReply* r = detach();
    if (!r) return;  // reading the rest gave up on the body and has reported it
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (r->error() != QNetworkReply::NoError) return end(false, r->errorString());
    if (status != 200) return end(false, QString("status %1").arg(status));
    if (!temp_) return end(true, QString());
    if (!temp_->flush()) return end(false, "cannot write");
    temp_->close();
    if (check_ && !check_(temp_->fileName())) return end(false, "check failed");
    // rename() replaces the target in one step; a reader sees the old file or the new one.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temp_->fileName()).toStdString(),
                            QFile::encodeName(target_).toStdString(), ec);
    if (ec) return end(false, QString::fromStdString(ec.message()));
    temp_->setAutoRemove(false);
    end(true, QString());
}

void FileDownload::end(bool installed, const QString& why) {
    temp_.reset();
    const QByteArray body = std::exchange(body_, QByteArray());
    Done done = std::move(done_);
    Fetched fetched = std::move(fetched_);
    done_ = nullptr;
    fetched_ = nullptr;
    check_ = nullptr;
    if (fetched) return fetched(installed, installed ? body : QByteArray(), why);
    if (done) done(installed, why);
}

}  // namespace lanyu
