/*
 * Builds the player card as a borderless tool window sized to its painted background, carrying
 * nine transparent white labels, one per line.
 */
#include "mainwindow/information_form.h"

#include "mainwindow/design_pictures.h"

namespace lanyu {

InformationForm::InformationForm() : Form(ScaleMode::Twips) {
    setObjectName("Information");
    setBorderless(true);
    setWindowFlag(Qt::Tool, true);
    const QImage back = design::informationBackground();
    setSurfacePicture(back);
    Move(0, 0, back.width() * kTwipsPerPixel, back.height() * kTwipsPerPixel);
    for (int i = 0; i <= 8; ++i) {
        auto line = std::make_unique<Label>(this);
        line->ForeColor = Qt::white;
        line->Move(1500, (52 + 31 * i) * kTwipsPerPixel, 1950, 360);
        QFont f;
        f.setFamilies({"SimSun", "WenQuanYi Zen Hei"});
        // Each line sizes itself to its text over the captions of the picture.
        f.setPointSizeF(12);
        line->Font = f;
        line->AutoSize = true;
        line->BackStyle = 0;
        Inf.add(i, std::move(line));
    }
}

}  // namespace lanyu
