#pragma once

#include "CAxoErrorListLog.h"

class QString;
class QTextStream;

// Answers the host's error lists for the command line while it lives: each
// list is printed, its title and then one line an entry, and answered with
// the answer the command line gave when the list offers that button, else
// with the list's default (OK for errors, Yes for warnings).
class CErrorListAnswer
{
public:
    // answer: a message-box code (IDOK, IDCANCEL, IDYES, IDNO), 0 for none.
    CErrorListAnswer(QTextStream& out, int answer);
    ~CErrorListAnswer();
    CErrorListAnswer(const CErrorListAnswer&) = delete;
    CErrorListAnswer& operator=(const CErrorListAnswer&) = delete;

    // The code of "ok", "yes", "no" or "cancel"; 0 for any other text.
    static int Parse(const QString& text);
    // True once a list was answered No: a conversion that then fails was
    // declined by the user (Cancel aborts it, which the converter tells).
    bool IsDeclined() const;
    // True once a list was answered.
    bool HasAnswered() const;

private:
    int Answer(const CAxoErrorListLog::SList& list) const;

    QTextStream& m_out;
    const int m_answer;
    mutable bool m_declined = false;
    mutable bool m_answered = false;
};
