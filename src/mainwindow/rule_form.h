// The rules window: the text of rule.ini beside the program, shown whole.
#pragma once

#include "platform/forms.h"

namespace lanyu {

class Client;

class RuleForm : public Form {
public:
    explicit RuleForm(Client& c);

    Label Label2{this};
    Image Image_close{this};

private:
    void Form_Load();
    Client& c_;
};

}  // namespace lanyu
