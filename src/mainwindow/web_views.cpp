// The two advertisement views of the table: a failed page hides its view for
// good; a loaded one is shown in front (the first in its frame Bird).
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "client/client.h"

namespace lanyu {

// Keeps each view's document in M_Dom1 and M_Dom2.
void WebBrowser1_DownloadComplete(Client& c) { c.st.mw.M_Dom1 = c.mainForm->WebBrowser1.Document(); }
void WebBrowser2_DownloadComplete(Client& c) { c.st.mw.M_Dom2 = c.mainForm->WebBrowser2.Document(); }

void WebBrowser1_NavigateError(Client& c) {
    c.mainForm->WebBrowser1.setVisible(false);
    // The flag is never cleared here, so the view stays hidden for the rest of the session.
    c.st.mw.Web1Error = true;
}

void WebBrowser2_NavigateError(Client& c) {
    c.mainForm->WebBrowser2.setVisible(false);
    c.st.mw.Web2Error = true;
}

void WebBrowser1_DocumentComplete(Client& c) {
    // A page that failed earlier stays hidden even if a document still completes.
    if (c.st.mw.Web1Error) return;
    MainForm& f = *c.mainForm;
    // Placed 2 units inside the frame Bird's top-left corner, then raised above the other
    // controls.
    f.WebBrowser1.Move(f.Bird.Left() + 2, f.Bird.Top() + 2);
    f.WebBrowser1.ZOrder(0);
    f.WebBrowser1.setVisible(true);
}

void WebBrowser2_DocumentComplete(Client& c) {
    MainForm& f = *c.mainForm;
    // The second view is not moved. It is hidden again here in case it was made visible after the
    // error.
    if (c.st.mw.Web2Error) {
        f.WebBrowser2.setVisible(false);
        return;
    }
    f.WebBrowser2.ZOrder(0);
    f.WebBrowser2.setVisible(true);
}

void WireWebViews(Client& c) {
    MainForm& f = *c.mainForm;
    // The handlers hold c by reference, so the Client must outlive both views.
    f.WebBrowser1.DownloadComplete = [&c] { WebBrowser1_DownloadComplete(c); };
    f.WebBrowser2.DownloadComplete = [&c] { WebBrowser2_DownloadComplete(c); };
    f.WebBrowser1.NavigateError = [&c](const QString&, int) { WebBrowser1_NavigateError(c); };
    f.WebBrowser2.NavigateError = [&c](const QString&, int) { WebBrowser2_NavigateError(c); };
    f.WebBrowser1.DocumentComplete = [&c](const QString&) { WebBrowser1_DocumentComplete(c); };
    f.WebBrowser2.DocumentComplete = [&c](const QString&) { WebBrowser2_DocumentComplete(c); };
    for (WebView* v : {&f.WebBrowser1, &f.WebBrowser2})
        v->LinkClicked = [&c](const QUrl& url) { c.browser().open(url); };
}

}  // namespace lanyu
