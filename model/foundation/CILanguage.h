#pragma once

#include <QHash>
#include <QString>

// One loaded language: its name and its texts by text id.
//
// A language file holds 16-bit units in the machine's byte order, split into
// lines at LF. Lines 0 to 3 are a header; from line 4 on, records of four
// lines: the text id in decimal, "-", the text (with \n and \t escapes), "#".
class CILanguage
{
public:
    explicit CILanguage(const QString& name);
    CILanguage(const CILanguage& other) = default;
    virtual ~CILanguage() = default;

    const QString& GetName() const { return m_name; }

    // Looks for the language's file in the device folder, then below the
    // language folder, and loads it.
    bool Load();
    bool LoadTranslation(const QString& path);

    // The text of textId, or a null string when the language has none.
    const QString& GetText(int textId) const;

    static QString GetLanguageFolder();
    static void SetLanguageFolder(const QString& folder);

private:
    void ParseLines(const QStringList& lines);

    QString m_name;
    QHash<int, QString> m_texts;
};
