// The sound switches window: background music, system sound, function sound
// and the (disabled) dialect choice, with OK and Cancel.
#pragma once

#include "platform/fault.h"
#include "platform/forms.h"

namespace lanyu {

class Client;

class VosSetForm : public Form {
public:
    explicit VosSetForm(Client& c);

    ControlArray<Image> Command1;   // 0 OK, 1 Cancel
    ControlArray<Image> Command2;   // 0..3 the switches
    VBArray<bool, 0, 3> SwitchChanged;

private:
    void Form_Load();
    Client& c_;
};

}  // namespace lanyu
