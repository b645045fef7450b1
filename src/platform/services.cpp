/*
 * Implements each outside-world service twice: test versions that record what they were asked and
 * answer from queues or fixed values, and program versions that call Qt or the C runtime. Both
 * browser versions check Browser::allowed before acting, so an address that fails it is never
 * recorded or opened.
 */
#include "platform/services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace lanyu {

// Logs the reason to stderr and runs the hooks in order. It swallows anything a hook throws, so a
// failing hook stops neither later hooks nor the exit.
void ProcessEnding::end(const std::string& reason, int code) {
    // Why the client ended, where whoever started it can read it.
    std::fprintf(stderr, "lanyu-mahjong: ended: %s\n", reason.c_str());
    for (auto& hook : beforeExit) {
        try {
            hook();
        } catch (...) {
            // Ending anyway.
        }
    }
    std::exit(code);
}

int RecordingDialogs::msgBox(const QString& text, int style, const QString& title) {
    shown.push_back({text, style, title});
    // Each box is recorded first, then answers are taken front first, one per box.
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // With the queue empty, a Yes/No box gets Yes and any other box gets Ok; for example, style 36
    // (kBoxYesNo | kBoxQuestion) gives 36 & 7 = 4, so Yes.
    return (style & 7) == kBoxYesNo ? kAnswerYes : kAnswerOk;
}

bool RecordingDialogs::saw(const QString& text) const {
    for (const auto& s : shown)
        if (s.text == text) return true;
    return false;
}

int QtDialogs::msgBox(const QString& text, int style, const QString& title) {
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    // The low three bits choose the buttons; 0 or any unlisted value gives a lone Ok.
    const int buttons = style & 7;
    if (buttons == kBoxYesNo)
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    else if (buttons == kBoxOkCancel)
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    else
        box.setStandardButtons(QMessageBox::Ok);
    // Bits 0x70 choose the icon; for example, 52 (kBoxExclamation | kBoxYesNo) gives 52 & 0x70 =
    // 48, so Warning.
    switch (style & 0x70) {
        case kBoxQuestion: box.setIcon(QMessageBox::Question); break;
        case kBoxExclamation: box.setIcon(QMessageBox::Warning); break;
        case kBoxInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    // Ok, and any result not listed, counts as kAnswerOk.
    switch (box.exec()) {
        case QMessageBox::Yes: return kAnswerYes;
        case QMessageBox::No: return kAnswerNo;
        case QMessageBox::Cancel: return kAnswerCancel;
        default: return kAnswerOk;
    }
}

int QtScreen::widthPx() const {
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen, the size is 1280 by 1024, the same as FixedScreen's default.
    return s ? s->geometry().width() : 1280;
}

int QtScreen::heightPx() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 1024;
}

bool Browser::allowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme is compared without regard to case, so "HTTPS" passes; an address with an empty
    // host is refused.
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool RecordingBrowser::open(const QUrl& url) {
    if (!allowed(url)) return false;
    opened.push_back(url.toString());
    return true;
}

bool DesktopBrowser::open(const QUrl& url) { return allowed(url) && QDesktopServices::openUrl(url); }

}  // namespace lanyu
