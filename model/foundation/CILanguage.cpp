/*
 * Loads one language's texts from a UTF-16 translation file into a map from text id to string.
 * Load looks for the file first in the instrument's own folder and then in the settable language
 * folder, which all instances share. The parser reads the file in blocks of four lines (id, "-",
 * text, "#") after a four-line header, and GetText answers from the resulting map.
 */
#include "CILanguage.h"

#include <QFile>
#include <QStringList>
#include <QtGlobal>

namespace
{
// Where the instrument itself keeps its language folders.
const char deviceLanguageRoot[] = "/data/tessary/newversion/app/common/data/";

// Line warnings stop after this many; the summary still counts them all.
constexpr int maxLineWarnings = 10;

QString& languageFolder()
{
    // A function-local static, so it is initialized on first use; SetLanguageFolder changes it for
    // every instance.
    static QString folder = QStringLiteral("../common/data");
    return folder;
}

QString Unescape(QString text)
{
    // Turns the literal two-character sequences backslash-n and backslash-t into a newline and a
    // tab.
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"))
        .replace(QLatin1String("\\t"), QLatin1String("\t"));
}
}

CILanguage::CILanguage(const QString& name) : m_name(name)
{
}

QString CILanguage::GetLanguageFolder()
{
    return languageFolder();
}

void CILanguage::SetLanguageFolder(const QString& folder)
{
    languageFolder() = folder;
}

const QString& CILanguage::GetText(int textId) const
{
    // Unknown ids get a reference to one shared empty string, which stays valid after the call
    // returns.
    static const QString none;
    const auto found = m_texts.constFind(textId);
    return found == m_texts.constEnd() ? none : *found;
}

bool CILanguage::Load()
{
    const QString fileName = QLatin1String("TOLVANE_translation_") + m_name + QLatin1String(".lng");
    const QString devicePath = QLatin1String(deviceLanguageRoot) + m_name + u'/' + fileName;
    if (QFile::exists(devicePath))
        return LoadTranslation(devicePath);

    const QString path = GetLanguageFolder() + u'/' + m_name + u'/' + fileName;
    if (QFile::exists(path))
        return LoadTranslation(path);
    // The warning names only the fallback path, not the instrument path.
    qWarning("WARNING: %s - %s( %d ) couldn't load translation file: %s", "ilanguage",
             "CILanguage::Load", 321, qPrintable(path));
    return false;
}

bool CILanguage::LoadTranslation(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        qWarning("TRANSLATION: %s - %s( %d ) error while opening file %s", "ilanguage",
                 "CILanguage::LoadTranslation", 180, qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // Raw 16-bit units in the machine's order, no byte-order detection.
    QString content(bytes.size() / 2, Qt::Uninitialized);
    memcpy(content.data(), bytes.constData(), static_cast<size_t>(content.size()) * 2);
    ParseLines(content.split(u'\n'));
    return true;
}

void CILanguage::ParseLines(const QStringList& lines)
{
    int currentId = 0;
    bool idRead = true;
    int wrongLines = 0;
    const auto checkSeparator = [&](int index, const QString& line, QLatin1String expected,
                                    const char* warning) {
        if (line == expected)
            return;
        // Every malformed separator is counted, but only the first ten are reported individually.
        if (wrongLines++ < maxLineWarnings)
            qWarning(warning, index, currentId, qPrintable(line));
    };

    for (int index = 4; index < lines.size(); ++index)
    {
        const QString& line = lines[index];
        switch (index % 4)
        {
        case 0:
            currentId = line.toInt(&idRead, 10);
            break;
        case 1:
            checkSeparator(index, line, QLatin1String("-"),
                           "TRANSLATION: 'NO -' ERROR IN LINE %d: %d -> %s");
            break;
        case 2:
            // A text whose id line did not parse as a decimal number is skipped, but the blocks
            // stay aligned.
            if (idRead)
                m_texts.insert(currentId, Unescape(line));
            break;
        case 3:
            checkSeparator(index, line, QLatin1String("#"),
                           "TRANSLATION: 'NO #' ERROR IN LINE %d: %d -> %s");
            break;
        }
    }
    if (wrongLines > 0)
        qWarning("TRANSLATION: THERE WERE %d WRONG LINES!", wrongLines);
}
