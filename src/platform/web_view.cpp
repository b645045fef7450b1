/*
 * Fetches a page with QNetworkAccessManager and shows it in the QTextBrowser, reporting through
 * DownloadComplete, DocumentComplete and NavigateError. Navigate drops any reply still in flight,
 * then either queues a refusal or starts a GET; finished or fail closes each navigation. reply_ is
 * both the request in flight and what Busy tests. navigation_ and refusing_ let a queued refusal
 * be dropped when a newer Navigate came first.
 */
#include "platform/web_view.h"

#include <QContextMenuEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include "platform/services.h"

namespace lanyu {

WebView::WebView(Surface* container) : Windowed<QTextBrowser>(container) {
    // Links never navigate inside the view: the user's browser opens them.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrameStyle(0);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl url = QUrl(location_).resolved(link);
        if (allowedAddress(url) && LinkClicked) RunGuarded(LastGuardOf(this), [&] { LinkClicked(url); });
    });
}

WebView::~WebView() {
    if (reply_) {
        // Disconnecting before abort keeps the finished signal that abort raises from reaching
        // finished() while the view is being destroyed.
        reply_->disconnect();
        reply_->abort();
        reply_->deleteLater();
    }
}

bool WebView::allowedAddress(const QUrl& url) { return Browser::allowed(url); }

void WebView::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

// Returning an empty value means pictures and style sheets named by a page are never fetched.
QVariant WebView::loadResource(int, const QUrl&) { return {}; }

void WebView::Navigate(const QString& address) {
    if (reply_) {
        reply_->disconnect();
        reply_->abort();
        reply_->deleteLater();
        // Clearing reply_ here makes Busy reflect only the new navigation.
        reply_ = nullptr;
    }
    refusing_ = false;
    const unsigned navigation = ++navigation_;
    location_ = address;
    const QUrl url(address.trimmed());
    if (!allowedAddress(url)) {
        // The refusal is reported later from the event loop, not inside Navigate. It is dropped if
        // another Navigate has run in the meantime.
        refusing_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, navigation, address] {
                if (navigation != navigation_ || !refusing_) return;
                refusing_ = false;
                fail(address, 0);
            },
            Qt::QueuedConnection);
        return;
    }
    if (!net_) net_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // Never follow a redirect from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    reply_ = net_->get(request);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // Aborting once more than 2 MiB has arrived ends the reply with an error, which finished()
        // reports as a failure.
        if (received > kMaxPageBytes && reply_) reply_->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, [this] { finished(); });
}

void WebView::finished() {
    // reply_ is cleared before any callback runs, so Busy is false inside the callbacks and they
    // may call Navigate again. deleteLater keeps the reply readable until this method returns.
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    const QString url = location_;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 0 (no HTTP status) is accepted, while 400 and above fails even when Qt reports
    // no error.
    if (reply->error() != QNetworkReply::NoError || (status != 0 && status >= 400)) {
        fail(url, status);
        return;
    }
    // Reading one byte beyond the limit is enough to spot an oversized body. reply->url() is the
    // address after any redirects, and it is checked again here.
    const QByteArray body = reply->read(kMaxPageBytes + 1);
    if (body.size() > kMaxPageBytes || !allowedAddress(reply->url())) {
        fail(url, status);
        return;
    }
    // The encoding is taken from the HTML itself, falling back to UTF-8.
    auto decoder = QStringDecoder::decoderForHtml(body);
    document_ = decoder.isValid() ? decoder.decode(body) : QString::fromUtf8(body);
    // DownloadComplete runs before the text is shown and DocumentComplete after; document_ is
    // already set for both.
    if (DownloadComplete) RunGuarded(LastGuardOf(this), [&] { DownloadComplete(); });
    // QTextBrowser runs no scripts and loads no outside resources by itself.
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (type.startsWith("text/plain"))
        setPlainText(document_);
    else
        setHtml(document_);
    if (DocumentComplete) RunGuarded(LastGuardOf(this), [&] { DocumentComplete(url); });
}

void WebView::fail(const QString& url, int status) {
    // Document() is empty after any failure.
    document_.clear();
    if (NavigateError) RunGuarded(LastGuardOf(this), [&] { NavigateError(url, status); });
}

}  // namespace lanyu
