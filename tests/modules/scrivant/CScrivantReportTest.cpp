/*
 * Checks the report proxy created by class name. It gets an inner report from the host for the
 * document's shown inner document and forwards the six report operations to it, or gives its own
 * answers when there is none. The host logs every new, delete and forwarded operation with its
 * arguments, so the tests compare both the results and the exact sequence of calls.
 */
#include "CMVReport.h"
#include "ScrivantHostFixture.h"

#include <functional>

namespace
{
class CScrivantReportTest : public ScrivantHostFixture
{
public:
    void CreateReport()
    {
        report = CreateByName<CMVReport>("CScrivantReport");
        ASSERT_NE(report, nullptr);
    }
    void TearDown() override
    {
        // The proxy goes first, so deleting its inner report still reaches the host before the
        // fixture tears it down.
        report.reset();
        ScrivantHostFixture::TearDown();
    }

    // The answers of operations 2 to 6, one line.
    std::string Answers()
    {
        // Starting at -1 shows whether GetPageCount wrote a count at all.
        LONG pages = -1;
        const HRESULT second = report->GetPageCount(&pages);
        const HRESULT third = report->DrawPage(nullptr, 1, 2, 3);
        const HRESULT fourth = report->BeginPrinting(nullptr, 1, 2);
        const HRESULT fifth = report->EndPrinting(nullptr, 4);
        const HRESULT sixth = report->CanPrintPage(5, 6);
        return std::to_string(second) + " pages=" + std::to_string(pages) + " " +
               std::to_string(third) + " " + std::to_string(fourth) + " " +
               std::to_string(fifth) + " " + std::to_string(sixth);
    }

    std::unique_ptr<CMVReport> report;
};

// Without an inner report, the page count succeeds with 0 pages, drawing and both printing steps
// give E_NOTIMPL, and CanPrintPage answers 1.
const std::string withoutInner = "0 pages=0 " + std::to_string(E_NOTIMPL) + " " +
                                 std::to_string(E_NOTIMPL) + " " + std::to_string(E_NOTIMPL) +
                                 " 1";

struct NoInnerCase
{
    const char* name;
    std::function<void(CScrivantReportTest&)> arrange;
};
} // namespace

TEST_F(CScrivantReportTest, WithoutInnerReportAnswersItsOwn)
{
    CreateReport();
    EXPECT_EQ(Answers(), withoutInner);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(CScrivantReportTest, ForwardsAllSixWithTheInnerDocument)
{
    NewDocument(L"/data/a.shf");
    CreateReport();
    CMVString html = L"<html>";
    EXPECT_EQ(report->WriteReport(document.get(), html, 9), S_OK);
    EXPECT_EQ(html, L"<html><p>inner1</p>");
    // The inner report's own answers, 20 to 60 and three pages, come back unchanged, and each
    // argument reaches it in order.
    EXPECT_EQ(Answers(), "20 pages=3 30 40 50 60");
    EXPECT_EQ(host.calls, (Calls{"new report", "report 1 inner1 9", "report 2", "report 3 1 2 3",
                                 "report 4 1 2", "report 5 4", "report 6 5 6"}));
}

// One inner report at most: a new operation 1 deletes the previous first.
TEST_F(CScrivantReportTest, EachWriteReplacesTheInnerReport)
{
    NewDocument(L"/data/a.shf");
    CreateReport();
    CMVString html;
    report->WriteReport(document.get(), html, 0);
    report->WriteReport(document.get(), html, 0);
    // Resetting the proxy deletes the last inner report, so every new is matched by a delete.
    report.reset();
    EXPECT_EQ(host.calls, (Calls{"new report", "report 1 inner1 0", "delete report", "new report",
                                 "report 1 inner1 0", "delete report"}));
}

// No file shown (index -1, also after a failed open), no report document,
// a report class the host cannot create: E_NOTIMPL, and no inner report
// left from before.
TEST_F(CScrivantReportTest, WithoutShownFileOrCreatableReportAnswersNotImplemented)
{
    host.AddEditor(L"Broken", L"bor", L"Host.CHostTestDocument", {L"Host.CNoSuchReport"});
    const NoInnerCase cases[] = {
        {"emptied", [](CScrivantReportTest& test) { test.document->DeleteContents(); }},
        {"failed open",
         [](CScrivantReportTest& test) {
             test.host.openResult = E_FAIL;
             test.document->OnCmdMsg(33962, nullptr);
         }},
        {"class not creatable",
         [](CScrivantReportTest& test) {
             test.host.dialogPath = L"/data/b.bor";
             test.document->OnCmdMsg(33962, nullptr);
         }},
    };
    for (const NoInnerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewDocument(L"/data/a.shf");
        CreateReport();
        CMVString html;
        ASSERT_EQ(report->WriteReport(document.get(), html, 0), S_OK);
        // Set before arranging so the failed open retries a.shf; the last case overrides it with
        // b.bor.
        host.dialogPath = L"/data/a.shf";
        c.arrange(*this);
        host.calls.clear();
        const CMVString written = html;
        // After the arrangement the write fails, deletes the inner report left by the first write,
        // and leaves the html as it was.
        EXPECT_EQ(report->WriteReport(document.get(), html, 0), E_NOTIMPL);
        EXPECT_EQ(host.calls, (Calls{"delete report"}));
        EXPECT_EQ(Answers(), withoutInner);
        EXPECT_EQ(html, written);
        report.reset();
        document.reset();
        // The host outlives each case, so its open answer is put back for the next one.
        host.openResult = 0;
    }
}

TEST_F(CScrivantReportTest, AnotherDocumentIsNoReportDocument)
{
    CreateReport();
    CDocument plain;
    CMVString html;
    // Neither a plain document nor null yields a report, and nothing is written.
    EXPECT_EQ(report->WriteReport(&plain, html, 0), E_NOTIMPL);
    EXPECT_EQ(report->WriteReport(nullptr, html, 0), E_NOTIMPL);
    EXPECT_TRUE(html.empty());
}

TEST_F(CScrivantReportTest, ModuleStaysLockedWhileAProxyLives)
{
    CreateReport();
    // A live proxy keeps the module locked; destroying it releases the lock.
    EXPECT_EQ(module.CanUnloadNow(), FALSE);
    report.reset();
    EXPECT_EQ(module.CanUnloadNow(), TRUE);
}
