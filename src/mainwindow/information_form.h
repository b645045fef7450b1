// The player card: nine facts about the player under the mouse.
#pragma once

#include "platform/forms.h"

namespace lanyu {

class Client;

class InformationForm : public Form {
public:
    InformationForm();
    ControlArray<Label> Inf;   // 0..8, one line each
};

}  // namespace lanyu
