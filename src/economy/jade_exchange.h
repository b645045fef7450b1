// The jade-exchange window exchangeFrm: a fixed catalogue of twenty prizes,
// eight to a page, with buttons to the exchange and member recharge pages.
#pragma once

#include <QStringList>

#include "platform/forms.h"

namespace lanyu {

class Client;

class ExchangeForm : public Form {
public:
    explicit ExchangeForm(Client& c);

    struct Prize {
        QStringList lines;  // 0 the name, 1 and 2 below it
        int16_t picture;
    };

    ControlArray<Image> imglist;       // 0 template, 1..8 the cell frames
    ControlArray<Image> exchangelist;  // 0 template, 1..8 the prize pictures
    ControlArray<Label> title1, title2;
    Image scroll{this}, pageUp{this}, pageDown{this};
    Label page{this};
    Image exchange{this}, img_buyvip{this}, Image_close{this};

    void ShowExchangePage(int16_t p);
    void pageUp_Click();
    void pageDown_Click();
    void exchange_MouseDown();
    void img_buyvip_MouseDown();
    void Image_close_Click() { setVisible(false); }
    int16_t CurrentPage() const { return curPage_; }
    int16_t PageCount() const { return pageCount_; }
    const std::vector<Prize>& Catalogue() const { return list_; }

private:
    void InitExchangeForm();
    void FillExchangeList();
    void Form_MouseDown(double x, double y);
    void Form_MouseMove(double x, double y);
    void Hover(Image& source, Image& target, int picture);

    Client& c_;
    std::vector<Prize> list_;
    int16_t curPage_ = 1, pageCount_ = 3, maxIndex_ = 19;
    double x0_ = 0, y0_ = 0;
    bool dragging_ = false;
};

}  // namespace lanyu
