/*
 * Parses the whole argument list in one pass, in the constructor; the getters only return what it
 * stored. Options take their value from the next word, and each option is recorded in m_options as
 * it appears. Words that are not options go to TakeWord, which makes the first one the command.
 * Every usage fault is thrown as a CHostError of kind Usage, so a constructed object always has a
 * command unless help was asked for.
 */
#include "CHostCommandLine.h"

#include "CErrorListAnswer.h"
#include "CHostError.h"
#include "CHostText.h"
#include "HostStringIds.h"
#include "SHostSetting.h"

namespace
{
// The message quotes the offending option or word.
CHostError UsageError(UINT id, const QString& text)
{
    return CHostError(CHostText::Format(id, text.toStdWString().c_str()), CHostError::Usage);
}
} // namespace

CHostCommandLine::CHostCommandLine(const QStringList& arguments)
{
    // Cleared by "--": from then on every word, even one beginning with "--", is the command or an
    // argument.
    bool options = true;
    for (auto word = arguments.begin(); word != arguments.end(); ++word)
    {
        if (!options)
        {
            TakeWord(*word);
        }
        else if (*word == QLatin1String("--"))
        {
            options = false;
        }
        else if (*word == QLatin1String("--help"))
        {
            m_help = true;
        }
        else if (*word == QLatin1String("--instrument") || *word == QLatin1String("--answer"))
        {
            const QString option = *word;
            // Recorded before its value is read, so GetOptions lists it once per occurrence.
            // CHostCommands::Check later refuses options the command does not take.
            m_options << option;
            // The value is the next word, taken by advancing the loop's own iterator. For example,
            // "--answer" as the last word throws WrongArguments.
            if (++word == arguments.end())
                throw UsageError(HostString::WrongArguments, option);
            if (option == QLatin1String("--answer"))
            {
                m_answer = CErrorListAnswer::Parse(*word);
                // Parse answers 0 for any unknown word, so "--answer maybe" throws BadAnswer.
                if (m_answer == 0)
                    throw UsageError(HostString::BadAnswer, *word);
            }
            else
            {
                bool number = false;
                m_instrument = word->toInt(&number);
                // toInt refuses text such as "2x", and 0 or negatives are refused because
                // instruments are numbered from 1. The upper bound is checked only when the
                // instrument is chosen.
                if (!number || m_instrument < 1)
                    throw UsageError(HostString::BadInstrumentNumber, *word);
            }
        }
        else if (*word == QLatin1String("--html") || *word == QLatin1String("--settings") ||
                 *word == QLatin1String("--set"))
        {
            const QString option = *word;
            m_options << option;
            if (++word == arguments.end())
                throw UsageError(HostString::WrongArguments, option);
            // Given twice, --html and --settings keep the last value, while --set appends each
            // one.
            if (option == QLatin1String("--html"))
                m_html = *word;
            else if (option == QLatin1String("--settings"))
                m_settingsFile = *word;
            else if (SHostSetting setting; !SHostSetting::Parse(*word, setting))
                throw UsageError(HostString::BadSetting, *word);
            else
                m_settings << *word;
        }
        else if (*word == QLatin1String("--online"))
        {
            m_options << *word;
            m_online = true;
        }
        else if (*word == QLatin1String("--report"))
        {
            m_options << *word;
            if (++word == arguments.end())
                throw UsageError(HostString::WrongArguments, QStringLiteral("--report"));
            m_report = *word;
        }
        else if (word->startsWith(QLatin1String("--")))
        {
            // Only words with two leading dashes count as options: "-x" falls through and becomes
            // a word.
            throw UsageError(HostString::UnknownOption, *word);
        }
        else
        {
            TakeWord(*word);
        }
    }
    // --help lifts the need for a command, so "--help" alone is accepted.
    if (!m_help && m_command.isEmpty())
        throw CHostError(CHostText::Format(HostString::NoCommand), CHostError::Usage);
}

void CHostCommandLine::TakeWord(const QString& word)
{
    // The first non-option word is the command wherever it stands. For example, "--instrument 2
    // get a b" gives get with arguments a and b.
    if (m_command.isEmpty())
        m_command = word;
    else
        m_arguments << word;
}

bool CHostCommandLine::IsHelp() const
{
    return m_help;
}

const QString& CHostCommandLine::GetCommand() const
{
    return m_command;
}

const QStringList& CHostCommandLine::GetArguments() const
{
    return m_arguments;
}

const QStringList& CHostCommandLine::GetOptions() const
{
    return m_options;
}

int CHostCommandLine::GetInstrument() const
{
    return m_instrument;
}

int CHostCommandLine::GetAnswer() const
{
    return m_answer;
}

const QString& CHostCommandLine::GetHtml() const
{
    return m_html;
}

const QString& CHostCommandLine::GetSettingsFile() const
{
    return m_settingsFile;
}

const QStringList& CHostCommandLine::GetSettings() const
{
    return m_settings;
}

const QString& CHostCommandLine::GetReport() const
{
    return m_report;
}

bool CHostCommandLine::IsOnline() const
{
    return m_online;
}
