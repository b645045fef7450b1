// The embedded web view of the main window: a page fetched over http or https
// and shown as rich text without pictures, with no scripts and no
// context menu. Any other address is refused as a navigation error. A click on
// a link hands the address to the user's own browser through a callback.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include "platform/forms.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace lanyu {

class WebView : public Windowed<QTextBrowser> {
public:
    explicit WebView(Surface* container);
    ~WebView() override;

    // Starts loading url; the events below report how it ends.
    void Navigate(const QString& url);
    QString LocationURL() const { return location_; }
    // The page text as loaded (the "document").
    const QString& Document() const { return document_; }
    bool Busy() const { return reply_ != nullptr || refusing_; }

    // Pages larger than this are refused.
    static constexpr qint64 kMaxPageBytes = 2 * 1024 * 1024;

    std::function<void()> DownloadComplete;
    std::function<void(const QString& url)> DocumentComplete;
    std::function<void(const QString& url, int status)> NavigateError;
    // A link in the page was clicked.
    std::function<void(const QUrl& url)> LinkClicked;

    // Whether an address may be loaded: http or https with a host.
    static bool allowedAddress(const QUrl& url);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A page never reaches local files or further addresses through the view.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void finished();
    void fail(const QString& url, int status);

    QNetworkAccessManager* net_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    // A refused address is reported from the event loop, like any failed
    // page: whoever navigates and then shows the view sees it hidden again.
    bool refusing_ = false;
    unsigned navigation_ = 0;  // counts navigations; a stale refusal is dropped
    QString location_;
    QString document_;
};

}  // namespace lanyu
