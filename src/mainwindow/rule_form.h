// The rules window: the text of rule.ini beside the program, shown whole.
#pragma once

#include "platform/forms.h"

namespace lanyu {

class Client;

// Loaded on first use: centred over the main window, text read once.
class RuleForm : public Form {
public:
    explicit RuleForm(Client& c);

    Label Label2{this};
    Image Image_close{this};

    void Form_MouseDown(int button);
    void Form_MouseMove();
    void Image_close_MouseMove();

private:
    void Form_Load();
    Client& c_;
};

}  // namespace lanyu
