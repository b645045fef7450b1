// The command line that the lobby starts the client with, and the login frame
// built from it.
//
// A player's line is fifteen fields, each closed by "$":
//   account$credential$server host$server port$place caption$proxy type$
//   proxy host$proxy port$proxy user$proxy password$lobby mode$lobby title$
//   lobby caption$props switch$props argument$
// optionally followed by site number$goods folder$. The goods catalogue always
// takes the last two "$"-closed pieces. A line that does not end in "$" is an
// onlooker's: the text after its last "$" is the id of the player watched.
#pragma once

#include <QString>
#include <QStringList>

namespace lanyu {

class Client;

// The program's arguments (without the program name) joined by single blanks.
QString CommandLineOf(const QStringList& arguments);

// Start-up, reading the command line: fills the command-line globals,
// SideSee and the place label. An empty line shows "本游戏需从游戏大厅中启动！"
// and ends the client; a malformed one throws RuntimeFault, which start-up
// turns into "游戏启动失败！". Fault texts never carry the fields' values.
void ReadCommandLine(Client& c, const QString& commandLine);
// Start-up, before the goods catalogue: GoodsSitePath and SiteNumber.
void ReadGoodsPieces(Client& c);
// Start-up, before connecting: LoginFrame (command 18) from the account and
// the second credential.
void BuildLoginFrame(Client& c);

// Point size of the place label for a caption: 10 on the reduced layout, then
// 2 smaller for a caption longer than 10 characters.
double LocationFontSize(double current, float xScale, const QString& caption);

}  // namespace lanyu
