// The client's small settings and history files: sections in brackets and
// key=value lines, in GBK. Every call reads or rewrites the file itself;
// nothing is kept between calls. Only the lines of the section asked for are
// decoded: the rest of a file is copied as it is (lines end in CR LF), so a
// file that grows by a section at a time (the score history) costs no more
// than its bytes to read or rewrite. Names of sections and keys match without
// regard to case; values come back trimmed, without one pair of enclosing
// quotes (blanks after the text inside them stay), and at most 1023 bytes long.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace lanyu {

// The keys of one section, read from the file at once: for reading many keys
// of one section without reading the file for each.
class IniSection {
public:
    // As classIniFile::GetIniKey for this section.
    QString GetIniKey(const QString& strKey) const;

private:
    friend class classIniFile;
    QStringList lines_;  // the section's lines after its header
};

class classIniFile {
public:
    void INIFileName(const QString& New_IniPath) { m_IniPath = New_IniPath; }
    QString INIFileName() const { return m_IniPath; }

    // "" when the file, the section or the key does not exist.
    QString GetIniKey(const QString& strSection, const QString& strKey) const;
    // The first section of that name; no keys when the file or the section
    // does not exist.
    IniSection ReadIniSection(const QString& strSection) const;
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
