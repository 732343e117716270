#pragma once

#include <QString>
#include <QStringList>

// Where the program finds what it loads: the module libraries and the
// folder of the model's language files, beside the program in the build tree or
// where an install puts them (bin, lib/alignment-modules,
// share/alignment-modules).
class CHostPaths
{
public:
    // The module libraries, in the order they are loaded, each with its
    // folder in the build tree.
    struct SModule
    {
        const char* file;
        const char* buildFolder;
    };
    static constexpr SModule MODULES[] = {{"MVDevTolvane.so", "../modules/tolvane"},
                                          {"MVDevCaldrix.so", "../modules/caldrix"},
                                          {"Scrivant.so", "../modules/scrivant"}};
    static constexpr char LANGUAGE_FILE[] = "english/TOLVANE_translation_english.lng";

    // Throws CHostError when the language file or a module is missing.
    explicit CHostPaths(const QString& programFolder);

    // The folder below which the language files lie.
    const QString& GetLanguageFolder() const;
    const QStringList& GetModules() const;

private:
    QString m_languageFolder;
    QStringList m_modules;
};
