// The phrase window huifu: the two phrase lists of chat.ini; a double-click
// sends a phrase to the table.
#pragma once

#include <QListWidget>

#include "platform/forms.h"

namespace lanyu {

class Client;

class HuifuForm : public Form {
public:
    explicit HuifuForm(Client& c);

    Windowed<QListWidget> List2{this};
    Windowed<QListWidget> List1{this};  // made after List2, so it lies over it
    Label Label1{this};

    void List1_DblClick();
    void List2_DblClick();

private:
    void Form_Load();
    void SendPhrase(QListWidget& list, int16_t sort);
    Client& c_;
};

}  // namespace lanyu
