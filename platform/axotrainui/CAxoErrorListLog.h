#pragma once

#include <functional>
#include <string>
#include <vector>

// The stand-in for the host's modal error list: it records each list shown
// (title, mode and every entry's code, severity and text) and answers with a
// message-box code from a responder that tests and the stand-in host set.
// Without a responder, mode 3 (Yes, No, Cancel) answers 6 (Yes) and every
// other mode 1 (OK).
class CAxoErrorListLog
{
public:
    struct SEntry
    {
        int code;
        int severity;
        std::wstring text;

        bool operator==(const SEntry&) const = default;
    };

    struct SList
    {
        std::wstring title;
        int mode;
        std::vector<SEntry> entries;

        bool operator==(const SList&) const = default;
    };

    using Responder = std::function<int(const SList&)>;

    static CAxoErrorListLog& GetInstance();

    // An empty responder restores the default answers.
    void SetResponder(Responder responder);
    // Records the list and answers it.
    int Show(SList list);
    const std::vector<SList>& GetShown() const;
    // Forgets the lists shown and the responder.
    void Reset();

    static int DefaultAnswer(int mode);

private:
    CAxoErrorListLog() = default;

    Responder m_responder;
    std::vector<SList> m_shown;
};
