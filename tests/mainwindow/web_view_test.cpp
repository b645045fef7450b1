// The two advertisement views against a real HTTP server on 127.0.0.1.
#include <QContextMenuEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/client_fixture.h"

namespace lanyu::test {
namespace {

// Answers GET /ad with a small page, /big with a page over the size cap and
// anything else with 404.
class PageServer : public QObject {
public:
    // Port 0 lets the system pick a free port; url() reads the chosen one back from serverPort().
    PageServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the loop drains
            // them all.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // The socket is the context of both connections, so they go when it is deleted;
                // deleteLater on disconnect frees it once the exchange has ended.
                connect(s, &QTcpSocket::readyRead, s, [s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    static void answer(QTcpSocket* s) {
        const QByteArray request = s->readAll();
        // The path is the second space-separated word of the request line, so "GET /ad HTTP/1.1"
        // gives "/ad"; with no space value(1) is empty and the request falls through to 404.
        const QByteArray path = request.split(' ').value(1);
        QByteArray status = "200 OK", body;
        if (path == "/ad") {
            // The script would write "ran" if scripts were run, and the load test checks that this
            // text is absent.
            body = "<html><body><p>今日特惠</p><a href=\"/buy\">buy</a>"
                   "<script>document.write('ran')</script></body></html>";
        } else if (path == "/big") {
            // The body is 1024 bytes over the view's cap, and Content-Length declares it in full.
            body = QByteArray(int(WebView::kMaxPageBytes) + 1024, 'x');
        } else {
            status = "404 Not Found";
            body = "gone";
        }
        // Content-Length and Connection: close tell the client where the body ends;
        // disconnectFromHost then closes once the pending write is out.
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

class WebViewTest : public ClientTest {
protected:
    WebViewTest() : form(c) {
        // The view starts away from the bird frame, so the load test can see that it was moved to
        // the frame's corner plus 2.
        form.Bird.Move(936, 680, 82, 80);
        form.WebBrowser1.Move(0, 0, 82, 80);
        form.show();
    }
    // Navigates and waits until the view reports how it went.
    void navigate(WebView& view, const QString& url) {
        view.Navigate(url);
        // EXPECT rather than ASSERT: a load that does not finish within 10 s is reported, and the
        // caller's own checks still run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view.Busy(); }, 10000));
    }

    PageServer pages;
    MainForm form;
};

// A good page sets no error flag, shows the view at Bird's left and top plus 2 with Bird's width,
// and puts the page text in M_Dom1 and the view without running the script.
TEST_F(WebViewTest, LoadedPageShowsInTheBirdFrameWithoutScripts) {
    navigate(form.WebBrowser1, pages.url("/ad"));
    EXPECT_FALSE(c.st.mw.Web1Error);
    EXPECT_TRUE(form.WebBrowser1.isVisible());
    EXPECT_EQ(form.WebBrowser1.Left(), form.Bird.Left() + 2);
    EXPECT_EQ(form.WebBrowser1.Top(), form.Bird.Top() + 2);
    EXPECT_EQ(form.WebBrowser1.Width(), form.Bird.Width());
    EXPECT_TRUE(c.st.mw.M_Dom1.contains("今日特惠"));
    EXPECT_TRUE(form.WebBrowser1.toPlainText().contains("今日特惠"));
    EXPECT_FALSE(form.WebBrowser1.toPlainText().contains("ran"));
}

TEST_F(WebViewTest, FailedPagesHideTheirViewForGood) {
    struct Case { const char* what; QString url; };
    const Case cases[] = {
        {"not found", pages.url("/missing")},
        {"too large", pages.url("/big")},
        {"not http", "file:///etc/passwd"},
        {"no address", ""},
    };
    // Both flags are reset and the view is shown before each case, so each failure must itself set
    // Web1Error and hide the view.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.st.mw.Web1Error = c.st.mw.Web2Error = false;
        form.WebBrowser1.setVisible(true);
        navigate(form.WebBrowser1, k.url);
        EXPECT_TRUE(c.st.mw.Web1Error);
        EXPECT_FALSE(form.WebBrowser1.isVisible());
    }
    // After an error a later page neither moves nor shows the first view...
    form.WebBrowser1.Move(5, 5);
    // Web1Error is still set from the last failure, so even a good page must leave the view hidden
    // at the left of 5 set just before.
    navigate(form.WebBrowser1, pages.url("/ad"));
    EXPECT_FALSE(form.WebBrowser1.isVisible());
    EXPECT_EQ(form.WebBrowser1.Left(), 5);
    // ...and the second view, shown when navigated, hides again once loaded.
    navigate(form.WebBrowser2, pages.url("/missing"));
    // After a failed page, showing WebBrowser2 by hand does not keep it up: the next page, though
    // good, hides it.
    form.WebBrowser2.setVisible(true);
    navigate(form.WebBrowser2, pages.url("/ad"));
    EXPECT_FALSE(form.WebBrowser2.isVisible());
}

TEST_F(WebViewTest, RefusedAddressFromTheLoginReplyEndsHidden) {
    // The login reply shows the view right after asking it to navigate; a
    // refusal must come after that, as a failed page would.
    for (const QString url : {"file:///etc/passwd", "javascript:alert(1)", "www.example.com/ad"}) {
        SCOPED_TRACE(url.toStdString());
        c.st.mw.Web1Error = false;
        // The view is visible straight after the call and is hidden only once Busy clears, so the
        // refusal arrives later rather than inside Navigate.
        ShowAdvertisement(c, url);
        EXPECT_TRUE(form.WebBrowser1.isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.WebBrowser1.Busy(); }, 10000));
        EXPECT_TRUE(c.st.mw.Web1Error);
        EXPECT_FALSE(form.WebBrowser1.isVisible());
    }
    // A refusal overtaken by a good address is dropped.
    c.st.mw.Web2Error = false;
    form.WebBrowser2.Navigate("file:///etc/passwd");
    navigate(form.WebBrowser2, pages.url("/ad"));
    // This lets any refusal still waiting in the event queue arrive before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.st.mw.Web2Error);
    EXPECT_TRUE(form.WebBrowser2.isVisible());
}

TEST_F(WebViewTest, LinksOpenInTheUsersBrowserOnlyForWebAddresses) {
    navigate(form.WebBrowser1, pages.url("/ad"));
    // The signals are emitted directly; "/buy" must be resolved against the page's address, and
    // only that web address may reach the recording browser.
    emit form.WebBrowser1.anchorClicked(QUrl("/buy"));
    emit form.WebBrowser1.anchorClicked(QUrl("javascript:alert(1)"));
    emit form.WebBrowser1.anchorClicked(QUrl("file:///etc/passwd"));
    const auto& opened = c.recordingBrowser()->opened;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], pages.url("/buy"));
}

TEST_F(WebViewTest, NoContextMenuInsideThePages) {
    for (WebView* v : {&form.WebBrowser1, &form.WebBrowser2}) {
        EXPECT_EQ(v->contextMenuPolicy(), Qt::NoContextMenu);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5));
        // The event goes to the viewport, which receives the mouse events of a scroll-area view;
        // no popup widget may result.
        QApplication::sendEvent(v->viewport(), &e);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

}  // namespace
}  // namespace lanyu::test
