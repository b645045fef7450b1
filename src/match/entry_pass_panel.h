// The entry-pass panel pic_gskh_back: pops up over the table when a match
// entry pass arrives. Either button closes it.
#pragma once

#include "platform/forms.h"

namespace lanyu {

class EntryPassPanel : public PictureBox {
public:
    static constexpr int kWidth = 320, kHeight = 180, kButtonWidth = 70, kButtonHeight = 29;

    explicit EntryPassPanel(Surface* table);

    Label lbl_info{this};
    Image btn_gskh_ok{this};
    Image btn_gskh_no{this};
};

}  // namespace lanyu
