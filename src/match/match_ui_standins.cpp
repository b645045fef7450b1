// Least forms of the clock texts, the match list panel, the detail panel and
// the ticker, until the panels land.
#include <QDateTime>
#include <QTimeZone>

#include "client/client.h"
#include "match/match.h"
#include "match/match_panels.h"
#include "mainwindow/main_form.h"

namespace lanyu {

QString TimeNumToStr(int32_t timeNum, bool Flg) {
    if (Flg) return QDateTime::fromSecsSinceEpoch(timeNum, Qt::UTC).toString(QStringLiteral("hh:mm:ss"));
    if (timeNum < 1) return QStringLiteral("0秒");
    return QString::number(timeNum) + QStringLiteral("秒");
}

int32_t TimeTextDiff(const QString& a, const QString& b) {
    const QTime ta = QTime::fromString(a, QStringLiteral("hh:mm:ss"));
    const QTime tb = QTime::fromString(b, QStringLiteral("hh:mm:ss"));
    if (!ta.isValid() || !tb.isValid()) return 0;
    return ta.secsTo(tb);
}

bool InitCurMatchShow(Client& c, int16_t& page) { return c.st.match.CurMatchShowNum > 0 && page > 0; }
void ShowMatchDetail(Client&, int16_t) {}

}  // namespace lanyu


namespace lanyu {
void PopupPicture(Client&, PictureBox& panel, double w, double h, double left, double top, double, double) {
    panel.Move(left, top, w, h);
    panel.setVisible(true);
    panel.ZOrder(0);
}
}  // namespace lanyu
