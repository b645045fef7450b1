// The sound switches window: background music, system sound, function sound
// and the (disabled) dialect choice, with OK and Cancel. A switch acts when
// clicked; Cancel turns back every switch changed since the window was loaded.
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
    BoundedArray<bool, 0, 3> SwitchChanged;

    void Form_MouseMove();
    void Command1_MouseMove(int16_t Index);
    void Command1_Click(int16_t Index);
    void Command2_MouseMove(int16_t Index);
    void Command2_Click(int16_t Index);

private:
    void Form_Load();
    bool flag(int16_t Index) const;
    Client& c_;
};

}  // namespace lanyu
