/*
 * Implements the test helpers: a Qt message recorder that can be nested, a guard for the language
 * folder, and builders that write language files or load the shipped English one.
 */
#include "TestSupport.h"

#include "CILanguage.h"
#include "CITranslator.h"
#include "MessageTextTable.h"

#include <QDir>
#include <QFile>

// The recorder active before this one is kept, so nested recorders form a stack and each
// destructor puts back the handler and recorder it replaced; they must go in reverse order of
// creation.
QtMessageRecorder::QtMessageRecorder() : m_outer(s_active)
{
    s_active = this;
    m_previous = qInstallMessageHandler(Record);
}

QtMessageRecorder::~QtMessageRecorder()
{
    qInstallMessageHandler(m_previous);
    s_active = m_outer;
}

void QtMessageRecorder::Record(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Only the innermost recorder collects, and the message is passed to no other handler while it
    // is installed.
    if (s_active)
        s_active->m_messages.append({type, text});
}

QStringList QtMessageRecorder::Warnings() const
{
    QStringList warnings;
    for (const auto& [type, text] : m_messages)
        if (type == QtWarningMsg)
            warnings.append(text);
    return warnings;
}

QStringList QtMessageRecorder::All() const
{
    QStringList all;
    for (const auto& message : m_messages)
        all.append(message.second);
    return all;
}

LanguageFolderGuard::LanguageFolderGuard() : m_folder(CILanguage::GetLanguageFolder()) {}

LanguageFolderGuard::~LanguageFolderGuard()
{
    CILanguage::SetLanguageFolder(m_folder);
}

QByteArray LanguageFileBytes(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QString LanguageFileText(const QList<std::pair<int, QString>>& records)
{
    // For the single record {5, "x"} the result is "test language\nheader\nnot
    // read\n\n5\n-\nx\n#", with no line feed at the end.
    QStringList lines{"test language", "header", "not read", ""};
    for (const auto& [id, text] : records)
        lines << QString::number(id) << "-" << text << "#";
    return lines.join(u'\n');
}

::testing::AssertionResult WriteLanguageFile(const QString& root, const QString& name,
                                             const QByteArray& bytes)
{
    if (!QDir(root).mkpath(name))
        return ::testing::AssertionFailure() << "cannot create " << qPrintable(name);
    QFile file(root + u'/' + name + "/TOLVANE_translation_" + name + ".lng");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return ::testing::AssertionFailure() << "cannot write " << qPrintable(file.fileName());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UseShippedEnglish()
{
    CILanguage::SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
    CITranslator* translator = CITranslator::GetInstance();
    if (!translator->SetCurrentLanguage(QStringLiteral("english")))
        return ::testing::AssertionFailure() << "the shipped English file does not load";
    // A successful switch is not enough: an empty generic message text means the translator is not
    // answering from the shipped file.
    if (GetTranslatedString(GENERIC_MESSAGE_TEXT_ID).isEmpty())
        return ::testing::AssertionFailure() << "the cached English is not the shipped file";
    return ::testing::AssertionSuccess();
}
