// The emoticon picker frmBiaoqing: eighteen animated emoticons, eight to a
// page on three pages; a click sends one to the table.
#pragma once

#include <array>
#include <memory>

#include "controls/ani_gif.h"
#include "platform/forms.h"

namespace lanyu {

class Client;

class BiaoqingForm : public Form {
public:
    explicit BiaoqingForm(Client& c);

    std::array<std::unique_ptr<ucAniGIF>, 8> ucAni_DBQ;
    Image Cmd_Dpp{this};   // previous page
    Image Cmd_Dnp{this};   // next page
    Label Lbl_Dcp{this};   // the page number
    Image Img_dd{this};    // tab of the animated emoticons

    void Cmd_Dnp_Click();
    void Cmd_Dpp_Click();
    void Img_dd_Click();
    void ucAni_DBQ_Click(int Index);
    void Cmd_Dpp_MouseMove();
    void Cmd_Dnp_MouseMove();
    void Form_MouseMove();

private:
    void Form_Load();
    void EmptyCells();
    void FillCells(int firstId, int count);
    void SetPage(int page);
    Client& c_;
};

}  // namespace lanyu
