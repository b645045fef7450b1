// The match panels of the main window: how they are made and laid out.
#pragma once

#include <QFont>
#include <QImage>

namespace lanyu {

class Client;

// Makes the match panels' controls with the main window, as designed: the two
// panels, the buttons that open them, the result box and the ticker, hidden.
void DesignMatchControls(Client& c);

// The match strip pic_matchinfo of a match table, with lbl_matchinfo(0..2) in it.
class MainForm;
void DesignMatchStrip(MainForm& f);

// Fonts of the match panels. The designed "MS Sans Serif" falls back to the
// Chinese faces the table uses.
QFont MatchFont(double points, bool bold = false);
QFont MatchSongFont(double points);

// The designed backgrounds: the match panel and the ranking panel (620 x 400)
// and the result box (324 x 166).
QImage MatchPanelBackground();
QImage SortPanelBackground();
QImage MatchResultBackground();

}  // namespace lanyu
