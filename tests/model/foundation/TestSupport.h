#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every Qt message while it lives, instead of the installed handler;
// the previous handler (and recorder) is back when it goes.
class QtMessageRecorder
{
public:
    QtMessageRecorder();
    ~QtMessageRecorder();
    QtMessageRecorder(const QtMessageRecorder&) = delete;
    QtMessageRecorder& operator=(const QtMessageRecorder&) = delete;

    QStringList Warnings() const;
    QStringList All() const;

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous;
    QtMessageRecorder* m_outer;
    QList<std::pair<QtMsgType, QString>> m_messages;
    static inline QtMessageRecorder* s_active = nullptr;
};

// The language folder as it was before the test, back when the guard goes.
class LanguageFolderGuard
{
public:
    LanguageFolderGuard();
    ~LanguageFolderGuard();
    LanguageFolderGuard(const LanguageFolderGuard&) = delete;
    LanguageFolderGuard& operator=(const LanguageFolderGuard&) = delete;

private:
    QString m_folder;
};

// A language file's bytes: the text's 16-bit units in the machine's order,
// without a byte-order mark.
QByteArray LanguageFileBytes(const QString& text);

// Four header lines, then one record of four lines per entry, joined by LF.
QString LanguageFileText(const QList<std::pair<int, QString>>& records);

// Writes root/name/TOLVANE_translation_name.lng.
::testing::AssertionResult WriteLanguageFile(const QString& root, const QString& name,
                                             const QByteArray& bytes);

// Points the language folder at the shipped files and makes the translator
// singleton answer from the shipped English file.
::testing::AssertionResult UseShippedEnglish();
