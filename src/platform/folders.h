// Where the client finds its files. The program folder holds the program and
// the data files shipped beside it; ../common/ beside it holds music and voices.
// Files the client writes go to the program folder when it is writable, else to
// the user's data folder, and are read from there first.
#pragma once

#include <QString>

namespace lanyu {

struct Folders {
    QString program;  // no trailing slash
    QString data;     // user's data folder, for written files when program is read-only
    QString runtime;  // user's runtime folder: locks of the running client

    // The folder of the running program; data from QStandardPaths.
    static Folders forProgram();
    // Folders of a test: both under dir.
    static Folders under(const QString& dir);

    // "\rule.ini" style names map to files of the program folder; backslashes become '/'.
    QString programFile(const QString& name) const;
    // A file the client writes: in the program folder when it is writable, else in data.
    QString writableFile(const QString& name) const;
    // A file the client reads back after writing it: the written copy first.
    QString readableFile(const QString& name) const;
    // The common folder beside the program folder ("..\common").
    QString common() const;
};

// A backslash path from a data file or frame to a relative path with '/'.
QString fromBackslash(const QString& name);

}  // namespace lanyu
