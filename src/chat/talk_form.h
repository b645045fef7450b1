// The system-message window Talk: the list of chat lines and system messages.
#pragma once

#include <QListWidget>

#include "platform/forms.h"

namespace lanyu {

class Client;

class TalkForm : public Form {
public:
    explicit TalkForm(Client& c);

    Windowed<QListWidget> Text1{this};
    Label Label1{this};

    // Alt (18) then the letter key 67, with no other key between, hides it.
    void Text1_KeyDown(int KeyCode);

private:
    Client& c_;
};

}  // namespace lanyu
