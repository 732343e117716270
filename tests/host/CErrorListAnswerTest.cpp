// The findings of a conversion as mvhost prints them and answers them.
#include "CAxoErrorListLog.h"
#include "CErrorListAnswer.h"
#include "CMVHostApp.h"
#include "WindowsTypes.h"

#include <QString>
#include <QTextStream>

#include <gtest/gtest.h>

// A finding that quotes a name from the file keeps to its line: control
// characters in the name are written as bash's $'...' writes them.
TEST(CErrorListAnswerTest, AFindingStaysOnItsLine)
{
    // The host's texts are the application's.
    const CMVHostApp app;
    QString printed;
    QTextStream out(&printed);
    {
        const CErrorListAnswer answer(out, IDNO);
        const int code = CAxoErrorListLog::GetInstance().Show(
            {L"Findings.\nProceed?",
             int(MB_YESNOCANCEL),
             {{626, 2, L"Unknown bore type: B\n1\x1b[2J"}, {812, 3, L"Plain"}}});
        EXPECT_EQ(code, IDNO);
        EXPECT_TRUE(answer.IsDeclined());
    }
    out.flush();
    EXPECT_EQ(printed, QStringLiteral("Findings.\nProceed?\n"
                                      "  warning 626: Unknown bore type: B\\n1\\x1B[2J\n"
                                      "  error 812: Plain\n"
                                      "Answer: No\n"));
}
