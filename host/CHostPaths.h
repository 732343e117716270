#pragma once

#include <QString>

// Where the program finds what it loads: the module library and the folder
// of the model's language files, beside the program in the build tree or
// where an install puts them (bin, lib/alignment-modules,
// share/alignment-modules).
class CHostPaths
{
public:
    static constexpr char MODULE_FILE[] = "MVDevTolvane.so";
    static constexpr char LANGUAGE_FILE[] = "english/TOLVANE_translation_english.lng";

    // Throws CHostError when the language file or the module is missing.
    explicit CHostPaths(const QString& programFolder);

    // The folder below which the language files lie.
    const QString& GetLanguageFolder() const;
    const QString& GetModule() const;

private:
    QString m_languageFolder;
    QString m_module;
};
