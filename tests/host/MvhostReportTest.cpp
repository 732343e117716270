/*
 * Checks the report command's HTML page against the show command's text. Each test describes a bus
 * holding sample or altered files, runs mvhost and reads the page back. ExpectReportHoldsShow runs
 * show and then report, and compares the page's headings and its pre block, unescaped by PreText,
 * with show's output. Other tests cover files that get no report, HTML escaping of the file's own
 * text, global settings and argument errors, and the file's time shown under several zones.
 */
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
// One sample file and the editor name its report is headed with.
struct SampleCase
{
    const char* file;
    const char* editor;
};

// The built-in instrument's samples, one of each kind, with the editor
// whose report they get.
const SampleCase sampleCases[] = {
    {"Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft",
     "Tolvane shaft"},
    {"Service#%Pump tolerances.tolerance", "Tolvane tolerance"},
    {"Service#%Northfield Water#%Pump station 2#%Hall C#%Line 3#%P3 motor pump bores.bore",
     "Tolvane bore"},
};

QString ReadText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string, which fails every contains check that
    // follows.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text between the page's <pre> and </pre>, unescaped.
QString PreText(const QString& page)
{
    // Uses the first "<pre>" and the first "</pre>"; in a page with several blocks, only the first
    // is compared.
    const qsizetype start = page.indexOf(QStringLiteral("<pre>"));
    const qsizetype end = page.indexOf(QStringLiteral("</pre>"));
    // Returns a marker that cannot match show's normal output, so a page without the block fails
    // visibly.
    if (start < 0 || end < start)
        return QStringLiteral("(no pre)");
    // 5 is the length of "<pre>". &amp; is undone last, so the escaped text "&amp;lt;" becomes
    // "&lt;" and not "<".
    return page.mid(start + 5, end - start - 5)
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

class MvhostReportTest : public MvhostProcess
{
protected:
    // Shows the file, then writes its report: the page is headed by the file
    // and the editor, lists the properties and holds show's text.
    void ExpectReportHoldsShow(const QString& file, const QString& editor)
    {
        const SRun show = Run({QStringLiteral("show"), file});
        ASSERT_EQ(show.exitCode, 0) << Shown(show);
        const QString out = Path(QStringLiteral("report.html"));
        // Deletes any earlier report, so the page read below can only come from this run.
        QFile::remove(out);

        const SRun report = Run({QStringLiteral("report"), file, QStringLiteral("--html"), out});

        ASSERT_EQ(report.exitCode, 0) << Shown(report);
        EXPECT_EQ(report.out, QStringLiteral("Report of \"%1\" written to \"%2\"\n").arg(file, out));
        const QString page = ReadText(out);
        // Only the file name is escaped in the expected heading; the editor names used here
        // contain no markup.
        EXPECT_TRUE(page.contains(QStringLiteral("<h1>%1</h1>\n<h2>%2</h2>\n<table>\n")
                                      .arg(file.toHtmlEscaped(), editor)))
            << page.toStdString();
        // The property table must end directly before the pre block, with nothing in between.
        EXPECT_TRUE(page.contains(QStringLiteral("</td></tr>\n</table>\n<pre>"))) << page.toStdString();
        EXPECT_EQ(PreText(page), show.out);
    }
};
} // namespace

TEST_F(MvhostReportTest, EverySampleKindsReportHoldsShowsText)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), samples}});
    for (const SampleCase& c : sampleCases)
    {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromUtf8(c.file);
        // Catches a name in sampleCases that is missing from the sample folder, before the report
        // is checked.
        ASSERT_EQ(samples.count(file), 1u);
        ExpectReportHoldsShow(file, QString::fromUtf8(c.editor));
    }
}

// A Caldrix shaft file is named ".shaft" like a Tolvane one, yet opens in
// the Caldrix editor.
TEST_F(MvhostReportTest, ACaldrixShaftFileGetsTheCaldrixEditorsReport)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_CALDRIX_DIR));
    Describe({{QStringLiteral(R"("vendor": "0x1584", "product": "0x4020", "biosId": "CALDRIX 3.02", )"
                              R"("userHierarchyLevel": true)"),
               samples}});
    const QString file = QStringLiteral(
        "Service#%Northfield Water#%Pump station 2#%Hall D#%Cooling 7#%P7 cooling pump.shaft");
    ASSERT_EQ(samples.count(file), 1u);
    ExpectReportHoldsShow(file, QStringLiteral("Caldrix shaft"));
}

// A Brevik file opens in the editor of its kind, which its grid decides:
// a single line is a straightness file, any other grid a flatness file.
TEST_F(MvhostReportTest, ABrevikFileGetsItsKindsEditorsReport)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_BREVIK_DIR));
    Describe({{QStringLiteral(R"("vendor": "0x1584", "product": "0x4200", )"
                              R"("biosId": "OSTREL BREVIK 1.4", "userHierarchyLevel": true)"),
               samples}});
    const QString jobs =
        QStringLiteral("Service#%Northfield Water#%Pump station 2#%Hall E#%Foundations#%");
    // Names are relative to jobs; which editor opens each file depends on the grid inside it, not
    // on the name alone.
    const SampleCase cases[] = {{"B2 pump bed.straightness", "Brevik straightness"},
                                {"T12 machine table.flatness", "Brevik flatness"}};
    for (const SampleCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        const QString file = jobs + QString::fromUtf8(c.file);
        ASSERT_EQ(samples.count(file), 1u);
        ExpectReportHoldsShow(file, QString::fromUtf8(c.editor));
    }
}

TEST_F(MvhostReportTest, FileWithoutReportWritesNothing)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    const QByteArray shaft = samples.at(QString::fromUtf8(sampleCases[0].file));
    // Three broken files and, among the cases, one absent file: an unknown extension, a shaft cut
    // to its first 60 bytes, and a shaft whose train frame has a flipped class-id bit.
    Describe({{tolvaneIdentity,
               {{"Pump.xyz", shaft},
                {"Cut.shaft", shaft.left(60)},
                {"Flipped.shaft", FlippedTrain(shaft)}}}});
    struct Case
    {
        const char* file;
        const char* error;
    };
    const Case cases[] = {
        {"Pump.xyz", "mvhost: \"Pump.xyz\" has no report: no editor with a report opens it\n"},
        {"Cut.shaft", "mvhost: \"Cut.shaft\" cannot be opened as a shaft file\n"},
        {"Flipped.shaft", "mvhost: \"Flipped.shaft\" cannot be opened as a shaft file\n"},
        {"Missing.shaft", "mvhost: no file \"Missing.shaft\" on instrument 1 (TOLVANE 1)\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const QString out = Path(QStringLiteral("report.html"));
        const SRun report =
            Run({QStringLiteral("report"), QString::fromUtf8(c.file), QStringLiteral("--html"), out});
        // Only a nonzero exit is required; every case must also print nothing to standard output
        // and leave no report file.
        EXPECT_NE(report.exitCode, 0);
        EXPECT_EQ(report.out, QString());
        EXPECT_EQ(report.err, QString::fromUtf8(c.error));
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Texts of the file are HTML-escaped wherever the page shows them.
TEST_F(MvhostReportTest, MarkupInTheFileReadsAsText)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    QByteArray shaft = samples.at(QString::fromUtf8(sampleCases[0].file));
    // A header string of the same length, so that the file stays well-formed.
    const QByteArray plain = QByteArrayLiteral("Northfield Water");
    // Both strings are 16 bytes long, so every offset after the header stays where it was.
    const QByteArray marked = QByteArrayLiteral("<script>&Water1x");
    ASSERT_TRUE(shaft.contains(plain));
    // replace changes every occurrence of the header string, not only the first.
    shaft.replace(plain, marked);
    // The name itself carries markup, so the h1 heading is checked for escaping as well.
    const QString file = QStringLiteral("<i>&Pump<i>.shaft");
    Describe({{tolvaneIdentity, {{file, shaft}}}});
    const QString out = Path(QStringLiteral("report.html"));

    const SRun report = Run({QStringLiteral("report"), file, QStringLiteral("--html"), out});

    ASSERT_EQ(report.exitCode, 0) << Shown(report);
    const QString page = ReadText(out);
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>&lt;i&gt;&amp;Pump&lt;i&gt;.shaft</h1>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;script&gt;&amp;Water1x"))) << page.toStdString();
    // No raw tag taken from the file may reach the page.
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<i>")));
}

TEST_F(MvhostReportTest, GlobalSettingsReachTheReportDocument)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), samples}});
    const QString settings = Path(QStringLiteral("settings.txt"));
    QFile settingsFile(settings);
    ASSERT_TRUE(settingsFile.open(QIODevice::WriteOnly));
    // A precision setting for the Tolvane shaft editor, an empty line, and an "f" key that must
    // not change which file is reported.
    settingsFile.write("mv.opt.precision.Tolvane shaft.length.0.small=3\n\nf=/no/such/file.shaft\n");
    settingsFile.close();
    const QString out = Path(QStringLiteral("report.html"));
    const QString file = QString::fromUtf8(sampleCases[0].file);

    // "f" is the command's own: the file given wins over any setting.
    const SRun report = Run({QStringLiteral("--settings"), settings, QStringLiteral("--set"),
                             QStringLiteral("f=/other.shaft"), QStringLiteral("report"), file,
                             QStringLiteral("--html"), out});
    EXPECT_EQ(report.exitCode, 0) << Shown(report);

    // Argument errors such as this one, and report without --html below, exit with 2; errors
    // reading a settings file exit with 1.
    const SRun badLine = Run({QStringLiteral("--set"), QStringLiteral("=x"), QStringLiteral("files")});
    EXPECT_EQ(badLine.exitCode, 2);
    EXPECT_EQ(badLine.err, QStringLiteral("mvhost: --set takes KEY=VALUE with a key, not \"=x\"\n"));
    // Only the start of this message is checked.
    const SRun missing = Run({QStringLiteral("--settings"), Path(QStringLiteral("none.txt")),
                              QStringLiteral("files")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("mvhost: the settings file \""))) << Shown(missing);
    QFile badFile(Path(QStringLiteral("bad.txt")));
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("key=1\nno value here\n");
    badFile.close();
    const SRun badFileLine = Run({QStringLiteral("--settings"), Path(QStringLiteral("bad.txt")),
                                  QStringLiteral("files")});
    EXPECT_EQ(badFileLine.exitCode, 1);
    EXPECT_EQ(badFileLine.err,
              QStringLiteral("mvhost: the settings file \"%1\" has a line that is no key=value: "
                             "\"no value here\"\n")
                  .arg(Path(QStringLiteral("bad.txt"))));
    const SRun noHtml = Run({QStringLiteral("report"), file});
    EXPECT_EQ(noHtml.exitCode, 2);
    EXPECT_EQ(noHtml.err, QStringLiteral("mvhost: report needs --html OUT; see mvhost --help\n"));
}

// The property table shows the file's time as a local date and time with its
// zone's offset; the file and show's listing keep the seconds.
TEST_F(MvhostReportTest, TheTimeReadsAsLocalDateAndTime)
{
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), samples}});
    const QString file = QString::fromUtf8(sampleCases[0].file);
    const QString out = Path(QStringLiteral("report.html"));
    struct Case
    {
        const char* zone;
        const char* shown;
        const char* seconds;
    };
    // The header keeps a local time: the instant it reads as moves with the zone.
    const Case cases[] = {
        {"UTC", "2024-03-12T09:41:00Z", "1710236460"},
        {"XST-5:30", "2024-03-12T20:41:00+05:30", "1710256260"},
        {"XST+4", "2024-03-12T01:41:00-04:00", "1710222060"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        // Run reads m_environment on each call, so the new TZ applies from this run onward.
        m_environment.insert(QStringLiteral("TZ"), QLatin1String(c.zone));

        const SRun report = Run({QStringLiteral("report"), file, QStringLiteral("--html"), out});

        ASSERT_EQ(report.exitCode, 0) << Shown(report);
        const QString page = ReadText(out);
        EXPECT_TRUE(page.contains(
            QStringLiteral("<tr><th>timeMeas</th><td>%1</td></tr>\n").arg(QLatin1String(c.shown))))
            << page.toStdString();
        EXPECT_TRUE(PreText(page).contains(
            QStringLiteral("\n  timeMeas=%1\n").arg(QLatin1String(c.seconds))))
            << page.toStdString();
    }
    // Writing reports must leave the instrument's files exactly as they were described.
    EXPECT_EQ(FilesOf(0), samples);
}
