// The INI reader and writer on an arbitrary file: reading, writing and
// deleting keys whose names come from the input itself.
#include <QTemporaryDir>

#include "fuzz_common.h"
#include "shared/ini_file.h"

using namespace lanyu;

namespace {

std::vector<QByteArray> seeds() {
    return {
        QByteArray("[user]\r\nname=abc\r\nbet=499\r\n[Phrase1]\r\n1=\"quoted \"\r\n"),
        QByteArray("; comment\n[A]\nkey = value\n\n[b]\nKEY=\n=novalue\n[unclosed\nx=y\n"),
        QByteArray("[\xC1\xC4\xCC\xEC]\n\xC4\xE3\xBA\xC3=\xCA\xC0\xBD\xE7\n"),
    };
}

QTemporaryDir& dir() {
    static QTemporaryDir* d = new QTemporaryDir;
    return *d;
}

}  // namespace

LANYU_FUZZ_INITIALIZE(seeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = dir().path() + QStringLiteral("/f.ini");
    if (!lanyu::fuzz::writeInput(path, data, size)) return 0;
    classIniFile ini;
    ini.INIFileName(path);
    // Section and key names taken from the input itself reach its own lines.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, 24)));
    const QString name = QString::fromLatin1(bytes);
    for (const QString& sec : {QStringLiteral("user"), QStringLiteral("A"), name})
        for (const QString& key : {QStringLiteral("name"), QStringLiteral("key"), name}) (void)ini.GetIniKey(sec, key);
    ini.WriteIniKey(QStringLiteral("user"), name, name);
    ini.WriteIniKey(name, QStringLiteral("k"), QStringLiteral("v"));
    (void)ini.GetIniKey(name, QStringLiteral("k"));
    ini.DelIniKey(QStringLiteral("user"), name);
    ini.DelIniSec(name);
    return 0;
}
