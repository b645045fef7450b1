// The goods shop window FrmGoods: the player's goods, twelve cells a page,
// with the selected goods' name, description and picture beside them.
#pragma once

#include <QTextEdit>

#include "platform/clock.h"
#include "platform/forms.h"

namespace lanyu {

class Client;

class FrmGoods : public Form {
public:
    explicit FrmGoods(Client& c);
    ~FrmGoods() override;

    ControlArray<Image> iPic1;   // 0 the detail picture, 1..12 the cells
    ControlArray<Label> LblNum;  // 0 the goods' name, 1..12 the counts
    Image ImgSelected{this};
    Windowed<QTextEdit> RTBGoodsDes{this};
    Image ImageExchange{this};
    ControlArray<Image> ImgPage;  // 0 previous, 1 next
    Label LblshowPage{this};
    Image ImgClose{this};
    Timer Timer1;                 // the picture download pump, 50 ms

    QString FormTag = "1";        // the current page number

    void selectOneGoods(int16_t index) { iPic1_Click(index); }
    void iPic1_Click(int16_t index);
    void ImgPage_Click(int16_t index);
    void ImageExchange_Click();
    void ImgClose_Click() { setVisible(false); }
    void Form_MouseMove();
    void Hover(Image& button, int picture);

private:
    void Form_Load();
    Client& c_;
};

}  // namespace lanyu
