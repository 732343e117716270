/*
 * Prints each error list the host's log raises and picks its answer. The constructor installs
 * Answer as the log's responder and the destructor clears it, so lists are answered only while an
 * object lives. Answer writes the title and entries, then checks the command line's answer against
 * the buttons the list's mode offers. It also records whether No was ever given and whether any
 * list was answered, which the commands read after a conversion.
 */
#include "CErrorListAnswer.h"

#include "CHostText.h"
#include "HostStringIds.h"
#include "WindowsTypes.h"

#include <QTextStream>

#include <algorithm>
#include <vector>

namespace
{
struct SAnswer
{
    const char* word;
    int code;
    UINT text;
};

// Parse reads this table from word to code, and Answer reads it from code to text for the Answered
// line.
constexpr SAnswer answers[] = {{"ok", IDOK, HostString::AnswerOk},
                               {"cancel", IDCANCEL, HostString::AnswerCancel},
                               {"yes", IDYES, HostString::AnswerYes},
                               {"no", IDNO, HostString::AnswerNo}};

// The buttons a list of that mode offers.
std::vector<int> Buttons(int mode)
{
    if (mode == static_cast<int>(MB_OKCANCEL))
        return {IDOK, IDCANCEL};
    if (mode == static_cast<int>(MB_YESNOCANCEL))
        return {IDYES, IDNO, IDCANCEL};
    // Any mode other than the two above offers only OK.
    return {IDOK};
}

// Severity 3 is an error, anything below a warning.
constexpr int errorSeverity = 3;
} // namespace

CErrorListAnswer::CErrorListAnswer(QTextStream& out, int answer) : m_out(out), m_answer(answer)
{
    CAxoErrorListLog::GetInstance().SetResponder(
        [this](const CAxoErrorListLog::SList& list) { return Answer(list); });
}

CErrorListAnswer::~CErrorListAnswer()
{
    CAxoErrorListLog::GetInstance().SetResponder({});
}

int CErrorListAnswer::Parse(const QString& text)
{
    for (const SAnswer& answer : answers)
    {
        // The match is exact and case-sensitive, so "OK" gives 0.
        if (text == QLatin1String(answer.word))
            return answer.code;
    }
    return 0;
}

bool CErrorListAnswer::IsDeclined() const
{
    return m_declined;
}

bool CErrorListAnswer::HasAnswered() const
{
    return m_answered;
}

int CErrorListAnswer::Answer(const CAxoErrorListLog::SList& list) const
{
    m_out << QString::fromStdWString(list.title) << '\n';
    // A finding may quote names from the file: each stays on its line.
    for (const CAxoErrorListLog::SEntry& entry : list.entries)
    {
        const std::wstring text =
            CHostText::Shown(QString::fromStdWString(entry.text), false).toStdWString();
        m_out << CHostText::Format(entry.severity >= errorSeverity ? HostString::ErrorEntry
                                                                   : HostString::WarningEntry,
                                   entry.code, text.c_str())
              << '\n';
    }
    const std::vector<int> offered = Buttons(list.mode);
    // An answer of 0, or one the list lacks, falls back to the default. For example, yes on an
    // OK/Cancel list gives that list's default.
    const int code = std::find(offered.begin(), offered.end(), m_answer) != offered.end()
                         ? m_answer
                         : CAxoErrorListLog::DefaultAnswer(list.mode);
    // Once set, declined stays set for later lists, even those answered otherwise.
    m_declined = m_declined || code == IDNO;
    m_answered = true;
    for (const SAnswer& answer : answers)
    {
        if (answer.code == code)
            m_out << CHostText::Format(HostString::Answered, CHostText::Load(answer.text).c_str())
                  << '\n';
    }
    return code;
}
