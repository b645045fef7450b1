// The records window Hero (英雄榜): one line per hand played at the table with
// each player's result and the totals; a double-click on a hand shows that
// hand's score sheet again from the score history.
#pragma once

#include "dispatch/sheet_list.h"
#include "platform/forms.h"

namespace lanyu {

class Client;

class HeroForm : public Form {
public:
    explicit HeroForm(Client& c);

    SheetList Num{this};              // hand numbers
    ControlArray<SheetList> Grade;    // 0..3 each side's result per hand
    ControlArray<Label> ID;           // 0..3 names
    ControlArray<Image> Tou;          // 0..3 faces
    ControlArray<Label> sumScore;     // 0..3 totals
    Label Label1{this}, Label2{this}, Label3{this};
    ControlArray<Image> Image1;       // close button: 1 normal, 0 hover

    void Form_Load();
    void Form_MouseDown(int button);
    void Form_MouseMove();
    void Image1_MouseMove(int Index);
    void Image1_Click(int Index);
    void Num_Click();
    void Num_DblClick();
    void Grade_Click(int Index);
    void Grade_DblClick(int Index);

private:
    void ShowHand(int listIndex);
    Client& c_;
};

// The records window, loaded on first use.
HeroForm& RecordsWindow(Client& c);
bool RecordsWindowLoaded(Client& c);

}  // namespace lanyu
