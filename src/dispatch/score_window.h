// The Score window: the end-of-hand score sheet in four columns, one per
// screen side, under each player's face and name, with one final-score line
// per side. One instance for the whole run, made on first use.
#pragma once

#include "dispatch/sheet_list.h"
#include "platform/forms.h"

namespace lanyu {

class Client;

class ScoreForm : public Form {
public:
    explicit ScoreForm(Client& c);

    ControlArray<Label> ID;          // 0..3 names
    ControlArray<Image> Tou;         // 0..3 faces
    ControlArray<SheetList> State;   // 0..3 sheet columns, 4..7 final-score lines
    ControlArray<Image> Image1;      // close button: 1 normal, 0 hover

    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_MouseDown(int button);
    void Form_MouseMove();
    void Image1_MouseMove(int Index);
    void Image1_Click(int Index);

private:
    void Form_Load();
    Client& c_;
};

// The Score window, loaded (and centred) on first use.
ScoreForm& ScoreWindow(Client& c);
// Whether it has been loaded.
bool ScoreWindowLoaded(Client& c);

}  // namespace lanyu
