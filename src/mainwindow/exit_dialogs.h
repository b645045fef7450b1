// The two dialogs that end the player's stay at a table without ending the
// client: the exit dialog frmExit, which asks to confirm leaving, and
// frmOtherExit, which says that another player has left.
#pragma once

#include "platform/forms.h"

namespace lanyu {

class Client;

class ExitForm : public Form {
public:
    explicit ExitForm(Client& c);

    Image pbCloseMe{this};
    Image pbCancel{this};
    Image Image_exit1{this}, Image_exit2{this}, Image_exit3{this};

    void Form_MouseMove();
    void pbCloseMe_MouseMove();
    void pbCancel_MouseMove();
    void pbCloseMe_Click();
    void pbCancel_Click();

private:
    void Form_Load();
    Client& c_;
};

class OtherExitForm : public Form {
public:
    explicit OtherExitForm(Client& c);

    Label Label1{this};
    Image imgOK{this};
    Image imgCancel{this};

    void imgOK_Click();
    void imgCancel_Click();

private:
    void Form_Load();
    Client& c_;
};

// Who opens the exit dialog: the notices and the raise differ a little.
enum class ExitDialogOpener { TableButton, TablePicture, BackgroundPicture };

// The dialogs, loaded (hidden) on first use.
ExitForm& ExitDialog(Client& c);
OtherExitForm& OtherExitDialog(Client& c);
// Unloads a dialog; safe from inside its own handlers.
void UnloadExitDialog(Client& c);
void UnloadOtherExitDialog(Client& c);
// Hides the exit dialog when it shows; otherwise centres it on the main
// window, chooses its notices and shows it.
void ToggleExitDialog(Client& c, ExitDialogOpener by);
// The table is left: idle, unconnected, the main window minimised and the
// lobby window given back (the client ends when there is none).
void LeaveTableForLobby(Client& c);

}  // namespace lanyu
