// inode_pic: a picture button with normal, hover, selected and disabled
// pictures stretched over the control and an optional caption over them. The
// host puts it back to normal by calling MouseOut from its own mouse moves.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "platform/forms.h"

namespace lanyu {

class inode_pic : public QWidget, public Placement {
public:
    explicit inode_pic(Surface* container);

    // Stored properties ("inPic", "outPic", "Selectpic", "wColor",
    // "wFontSize", "Word"); missing keys take their defaults.
    void ReadProperties(const QVariantMap& bag);

    QString istyle() const { return QString::number(style_); }
    void setIstyle(const QString& s);  // a string that is no number 0..255 is a fault
    void setAlignment(int a) { alignment_ = a; }
    int iState() const { return state_; }
    void setIState(int s);
    // Enabled is the widget's own flag; changing it redraws.
    bool Enabled() const { return isEnabled(); }
    QString iCaption() const { return caption_; }
    void setICaption(const QString& s);
    QString iFont() const { return fontName_; }
    void setIFontName(const QString& s) { fontName_ = s; }
    int iFontSize() const { return fontSize_; }
    void setIFontSize(int size) { fontSize_ = size; }
    QColor iColor() const { return color_; }
    void setIColor(const QColor& c) { color_ = c; }
    const QImage& MouseInPic() const { return hoverPic_; }
    void setMouseInPic(const QImage& img) { hoverPic_ = img; }
    void setMouseIcon(const QImage& img) { mouseIcon_ = img; }
    const QImage& MouseOriPic() const { return normalPic_; }
    void setMouseOriPic(const QImage& img);
    void setISelectPic(const QImage& img) { selectPic_ = img; }
    void setINotPic(const QImage& img) { disabledPic_ = img; }

    void init();
    void MouseIn();
    void SelectItem();
    void MouseOut();
    void refresh(bool unused = false);

    // Events 4 to 8.
    MouseHandler MouseMove, MouseUp, MouseDown;
    std::function<void()> ItemSelected, DblClick;

    // The retained drawing, as shown.
    const QImage& drawing() const { return canvas_; }
    // Where the caption was last printed (top left), for layout checks.
    QPoint captionAt() const { return captionAt_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { refresh(); }
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void cls();
    void drawStretched(const QImage& img);

    QString caption_, fontName_;
    int fontSize_ = 0;
    QColor color_ = Qt::black;
    QImage disabledPic_, normalPic_, hoverPic_, selectPic_, mouseIcon_;
    int state_ = 0;
    int alignment_ = 0;
    int style_ = 0;
    QImage background_;  // what clearing the surface shows
    QImage canvas_;
    QPoint captionAt_{-1, -1};
};

}  // namespace lanyu
