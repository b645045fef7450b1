// The VIP pop-up and the platform's web pages: the signed member recharge
// page, the payment log and the online payment page, opened in the user's
// browser. The web server's address and the signing key are settings of
// web.ini in the program folder (the build lays one beside the program). The
// key is a shared secret with the web server and lives only there: without it
// the recharge page is not opened.
#include <QUrl>
#include <cstdio>

#include "client/client.h"
#include "economy/economy.h"
#include "mainwindow/main_form.h"
#include "platform/gbk.h"
#include "shared/ini_file.h"
#include "shared/md5.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

const QString kDefaultHost = QStringLiteral("http://www.lanyu-mahjong.example");

QString WebSetting(Client& c, const QString& key) {
    classIniFile ini;
    ini.INIFileName(c.folders().programFile(QStringLiteral("web.ini")));
    return ini.GetIniKey(QStringLiteral("web"), key);
}

// A value of the query as its GBK bytes, percent-encoded: no character of an
// account can end its field or add one.
QString QueryValue(const QString& v) { return QString::fromLatin1(toGbk(v).toPercentEncoding()); }

void OpenPage(Client& c, const QString& address) {
    c.browser().open(QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode));
}

}  // namespace

QString WebHost(Client& c) {
    QString host = WebSetting(c, QStringLiteral("host"));
    while (host.endsWith('/')) host.chop(1);
    const QUrl url(host);
    if (host.isEmpty() || !Browser::allowed(url)) return kDefaultHost;
    return host;
}

QString RechargeKey(Client& c) { return WebSetting(c, QStringLiteral("key")); }

QString MemberRechargeUrl(Client& c, const QString& account, const QString& z) {
    const QString key = RechargeKey(c);
    if (key.isEmpty()) {
        std::fprintf(stderr, "lanyu-mahjong: the recharge page is not opened: %s has no signing key ([web] key)\n",
                     qPrintable(c.folders().programFile(QStringLiteral("web.ini"))));
        return {};
    }
    const QString signature = MD5OfString(account + z + key);
    return WebHost(c) + QStringLiteral("/chongzhi/member.php?l=") + QueryValue(account) + QStringLiteral("&z=") +
           QueryValue(z) + QStringLiteral("&m=") + signature;
}

QString ExchangePageUrl(Client& c) { return WebHost(c) + QStringLiteral("/duihuan"); }

void img_vip_Click(Client& c, int16_t index) {
    MainForm* f = c.mainForm;
    const int16_t level = c.st.shared.Detail(index).vip;
    if (!f || level < 1 || level > 6) return;
    LoadResGif(c, 590 + level, "GIF", f->img_vipshow);
    LoadResGif(c, 423, "GIF", f->img_buyvip);
    LoadResGif(c, 514, "GIF", f->img_vipclose);
    for (Image* img : {&f->img_vipshow, &f->img_buyvip, &f->img_vipclose}) {
        img->setVisible(true);
        img->ZOrder(0);
    }
}

void img_vipclose_Click(Client& c) {
    if (MainForm* f = c.mainForm)
        for (Image* img : {&f->img_vipshow, &f->img_buyvip, &f->img_vipclose}) img->setVisible(false);
}

void img_buyvip_Click(Client& c) {
    const QString account = fromGbk(c.st.shared.custom(0).name);
    if (account.trimmed().isEmpty()) return;
    const QString address = MemberRechargeUrl(c, account, c.st.mw.UserKey);
    if (address.isEmpty()) return;
    if (MainForm* f = c.mainForm) LoadResGif(c, 424, "GIF", f->img_buyvip);
    OpenPage(c, address);
}

void img_buyvip_MouseUp(Client& c) {
    if (MainForm* f = c.mainForm) LoadResGif(c, 423, "GIF", f->img_buyvip);
}

void img_buyvip_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || !f->img_buyvip.Visible() || f->img_buyvip.Tag == "1") return;
    f->img_buyvip.Tag = "1";
    LoadResGif(c, 424, "GIF", f->img_buyvip);
}

void img_vipclose_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f || !f->img_vipclose.Visible() || f->img_vipclose.Tag == "1") return;
    f->img_vipclose.Tag = "1";
    LoadResGif(c, 515, "GIF", f->img_vipclose);
}

void img_vipshow_MouseMove(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    LoadResGif(c, 423, "GIF", f->img_buyvip);
    f->img_buyvip.setVisible(true);
    f->img_buyvip.Tag = "0";
    LoadResGif(c, 514, "GIF", f->img_vipclose);
    f->img_vipclose.setVisible(true);
    f->img_vipclose.Tag = "0";
}

void img_chzhi_Click(Client& c, Image& button, int16_t index) {
    if (button.Tag.trimmed().toInt() == 2) return;
    button.Tag = "2";
    LoadResGif(c, 679 + 3 * index, "GIF", button);
    if (index == 1) OpenPage(c, WebHost(c) + QStringLiteral("/netpay/netpaylog.php"));
    if (index == 2) OpenPage(c, WebHost(c) + QStringLiteral("/alipay"));
}

}  // namespace lanyu
