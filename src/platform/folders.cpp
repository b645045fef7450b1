/*
 * Works out where the client's files live from three folder paths: program, data and runtime.
 * forProgram takes them from the running executable and Qt's standard locations, while under puts
 * all three below one directory and creates them. Each file name passes through fromBackslash
 * before it is joined, so written files go to the program folder while it is writable, and reads
 * prefer a copy already in data.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lanyu {

QString fromBackslash(const QString& name) {
    QString n = name;
    n.replace('\\', '/');
    while (n.startsWith('/')) n.remove(0, 1);
    return n;
}

Folders Folders::forProgram() {
    Folders f;
    f.program = QCoreApplication::applicationDirPath();
    f.data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    f.runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (f.runtime.isEmpty()) f.runtime = QDir::tempPath();
    return f;
}

Folders Folders::under(const QString& dir) {
    Folders f;
    f.program = dir + "/program";
    f.data = dir + "/data";
    f.runtime = dir + "/runtime";
    QDir().mkpath(f.runtime);
    QDir().mkpath(f.program);
    QDir().mkpath(f.data);
    return f;
}

QString Folders::programFile(const QString& name) const {
    return QDir::cleanPath(program + "/" + fromBackslash(name));
}

QString Folders::writableFile(const QString& name) const {
    QFileInfo dir(program);
    if (dir.isDir() && dir.isWritable()) return programFile(name);
    QDir().mkpath(data);
    return QDir::cleanPath(data + "/" + fromBackslash(name));
}

QString Folders::readableFile(const QString& name) const {
    const QString written = QDir::cleanPath(data + "/" + fromBackslash(name));
    if (!data.isEmpty() && QFileInfo::exists(written)) return written;
    return programFile(name);
}

QString Folders::common() const { return QDir::cleanPath(program + "/../common"); }

}  // namespace lanyu
