// The client's small settings and history files: sections in brackets and
// key=value lines, in GBK. Every call reads or rewrites the file itself;
// nothing is kept between calls. Names of sections and keys match without
// regard to case; values come back trimmed, without one pair of enclosing
// quotes (blanks after the text inside them stay), and at most 1023 bytes long.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace lanyu {

class classIniFile {
public:
    void INIFileName(const QString& New_IniPath) { m_IniPath = New_IniPath; }
    QString INIFileName() const { return m_IniPath; }

    // "" when the file, the section or the key does not exist.
    QString GetIniKey(const QString& strSection, const QString& strKey) const;
    // Creates the file, the section or the key as needed. A value ends at its
    // first line break, so no value can add lines of its own to the file.
    void WriteIniKey(const QString& strSection, const QString& strKey, const QString& strValue) const;
    // Writes several keys of one section as WriteIniKey would, one after
    // another, but reads and replaces the file only once: either all of
    // them reach the file or none does.
    void WriteIniKeys(const QString& strSection, const QList<QPair<QString, QString>>& keys) const;
    void DelIniKey(const QString& SectionName, const QString& KeyWord) const;
    void DelIniSec(const QString& SectionName) const;

private:
    QString m_IniPath;
};

}  // namespace lanyu
