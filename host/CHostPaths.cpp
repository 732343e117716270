/*
 * Locates the language folder and each module library relative to the program folder. It tries the
 * build-tree folder before the installed one and throws CHostError listing every folder tried when
 * the file is in none of them. The constructor does all the lookups, so a constructed object holds
 * the language folder and one library path per module, in MODULES order.
 */
#include "CHostPaths.h"

#include "CHostError.h"
#include "CHostText.h"
#include "HostStringIds.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace
{
// The build tree first, then the install.
const char* const languageFolders[] = {"../common/data", "../share/alignment-modules/common/data"};
const char installedModules[] = "../lib/alignment-modules";

// The first folder that holds the file, or throws the text with the file and
// the folders tried.
template <std::size_t N>
QString FindFolder(const QDir& program, const char* const (&folders)[N], const char* file,
                   UINT missing)
{
    QStringList tried;
    for (const char* folder : folders)
    {
        // The folder is resolved against the program folder and cleaned, so the message lists
        // paths without "..".
        const QString path = QDir::cleanPath(program.absoluteFilePath(QString::fromLatin1(folder)));
        // The file must exist as a file, not as a folder.
        if (QFileInfo(QDir(path).filePath(QString::fromLatin1(file))).isFile())
            return path;
        tried << path;
    }
    throw CHostError(CHostText::Format(missing, CHostText::Wide(file).c_str(),
                                       tried.join(QStringLiteral(", ")).toStdWString().c_str()));
}
} // namespace

CHostPaths::CHostPaths(const QString& programFolder)
{
    const QDir program(programFolder);
    m_languageFolder = FindFolder(program, languageFolders, LANGUAGE_FILE, HostString::NoLanguageFile);
    for (const SModule& module : MODULES)
    {
        // Each module's own build folder is tried first, then the shared install folder.
        const char* const folders[] = {module.buildFolder, installedModules};
        // The full path of the library file is kept, not only its folder.
        m_modules << QDir(FindFolder(program, folders, module.file, HostString::NoModule))
                         .filePath(QString::fromLatin1(module.file));
    }
}

const QString& CHostPaths::GetLanguageFolder() const
{
    return m_languageFolder;
}

const QStringList& CHostPaths::GetModules() const
{
    return m_modules;
}
