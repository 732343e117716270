// What mvhost tells its user: every text of a file on a line of its own,
// failures that name the instrument, options a command does not use refused,
// and a help text that says what each command takes.
#include "MvhostProcess.h"

#include <gtest/gtest.h>

namespace
{
using MvhostMessagesTest = MvhostProcess;

const QString motorPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");
const QString brevikIdentity = QStringLiteral(R"("vendor": "0x1584", "product": "0x4200")");
const QString caldrixIdentity = QStringLiteral(R"("vendor": "0x1584", "product": "0x4020")");

// A text as the train's archive holds it: UTF-16, big-endian.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text)
    {
        bytes += char(character.unicode() >> 8);
        bytes += char(character.unicode() & 0xFF);
    }
    return bytes;
}
} // namespace

// A header string and a name inside the train, each replaced by one of the
// same length that holds a line break, a tab, a backslash and a terminal's
// escape sequence: show's listing stays the same but for that line, which
// writes them as "files" writes names.
TEST_F(MvhostMessagesTest, ShowWritesEveryTextOfTheFileOnItsOwnLine)
{
    struct Row
    {
        const char* where;
        QByteArray plain;
        QByteArray marked;
        QString line;
        QString shownLine;
    };
    const Row rows[] = {
        {"header string", QByteArrayLiteral("Northfield Water"),
         QByteArrayLiteral("N\x1b[31m\nfield\tW\\r"),
         QStringLiteral("  company=Northfield Water\n"),
         QStringLiteral("  company=N\\x1B[31m\\nfield\\tW\\\\r\n")},
        {"machine name", Utf16(QStringLiteral("Motor M1")), Utf16(QStringLiteral("M\no\tr\x1bM1")),
         QStringLiteral("      name: \"Motor M1\"\n"),
         QStringLiteral("      name: \"M\\no\\tr\\x1BM1\"\n")},
    };
    const SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    const QByteArray shaft = samples.at(motorPump);
    Describe({{tolvaneIdentity, {{QStringLiteral("Pump.shaft"), shaft}}}});
    const SRun plain = Run({QStringLiteral("show"), QStringLiteral("Pump.shaft")});
    ASSERT_EQ(plain.exitCode, 0) << Shown(plain);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.where);
        ASSERT_EQ(shaft.count(row.plain), 1);
        ASSERT_EQ(plain.out.count(row.line), 1);
        Describe(
            {{tolvaneIdentity,
              {{QStringLiteral("Pump.shaft"), QByteArray(shaft).replace(row.plain, row.marked)}}}});

        const SRun show = Run({QStringLiteral("show"), QStringLiteral("Pump.shaft")});

        ASSERT_EQ(show.exitCode, 0) << Shown(show);
        EXPECT_EQ(show.out, QString(plain.out).replace(row.line, row.shownLine));
    }
}

// Whichever instrument and command: the instrument's number and name, as
// "instruments" lists them.
TEST_F(MvhostMessagesTest, AMissingFileNamesItsInstrument)
{
    Describe({{caldrixIdentity, {}},
              {brevikIdentity, {}},
              {tolvaneIdentity, {}},
              {caldrixIdentity, {}}});
    struct Row
    {
        const char* instrument;
        QStringList command;
        const char* named;
    };
    const QString missing = QStringLiteral("Pump\tcopy.shaft");
    const Row rows[] = {
        {"1", {QStringLiteral("show"), missing}, "instrument 1 (TOLVANE 1)"},
        {"2", {QStringLiteral("delete"), missing}, "instrument 2 (OSTREL Brevik 1)"},
        {"3", {QStringLiteral("copy"), missing}, "instrument 3 (Caldrix 1)"},
        {"4",
         {QStringLiteral("get"), missing, QStringLiteral("out.shaft")},
         "instrument 4 (Caldrix 2)"},
        {"4",
         {QStringLiteral("report"), missing, QStringLiteral("--html"), QStringLiteral("out.html")},
         "instrument 4 (Caldrix 2)"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.command.join(u' ').toStdString());
        const SRun run =
            Run(QStringList{QStringLiteral("--instrument"), QLatin1String(row.instrument)} +
                row.command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QStringLiteral("mvhost: no file \"Pump\\tcopy.shaft\" on %1\n")
                               .arg(QLatin1String(row.named)));
    }
}

// Each command takes the global options and its own: any other option is a
// mistake on the command line, refused before anything is done.
TEST_F(MvhostMessagesTest, OptionsACommandDoesNotUseAreRefused)
{
    Describe({{tolvaneIdentity, {{QStringLiteral("Pump.shaft"), "pump"}}}});
    struct Row
    {
        QStringList arguments;
        const char* command;
        const char* option;
    };
    const QString file = QStringLiteral("Pump.shaft");
    const QStringList html = {QStringLiteral("--html"), QStringLiteral("out.html")};
    const QStringList answer = {QStringLiteral("--answer"), QStringLiteral("yes")};
    const QStringList report = {QStringLiteral("--report"), file};
    const QString online = QStringLiteral("--online");
    const Row rows[] = {
        {QStringList{QStringLiteral("instruments")} + report, "instruments", "--report"},
        {QStringList{QStringLiteral("files")} + answer, "files", "--answer"},
        {QStringList{QStringLiteral("show"), file} + html, "show", "--html"},
        {QStringList{QStringLiteral("get"), file, QStringLiteral("out.shaft"), online}, "get",
         "--online"},
        {QStringList{QStringLiteral("put"), file} + html, "put", "--html"},
        {QStringList{QStringLiteral("copy"), file} + html, "copy", "--html"},
        {QStringList{QStringLiteral("delete"), file} + report, "delete", "--report"},
        {answer + QStringList{QStringLiteral("report"), file} + html, "report", "--answer"},
        {QStringList{QStringLiteral("report"), file, online} + html, "report", "--online"},
        {html + report + answer + QStringList{QStringLiteral("welcome")}, "welcome", "--answer"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const SRun run = Run(row.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QStringLiteral("mvhost: %1 does not take %2; see mvhost --help\n")
                               .arg(QLatin1String(row.command), QLatin1String(row.option)));
        EXPECT_EQ(FilesOf(0), (SimulatedBus::Files{{QStringLiteral("Pump.shaft"), "pump"}}));
    }
    // The global options go with every command.
    const SRun global =
        Run({QStringLiteral("--set"), QStringLiteral("key=value"), QStringLiteral("files"),
             QStringLiteral("--instrument"), QStringLiteral("1")});
    EXPECT_EQ(global.exitCode, 0) << Shown(global);
    EXPECT_EQ(global.out, QStringLiteral("Pump.shaft\n"));
}

// The help names each command with the options it takes, and the kinds of
// file each instrument holds.
TEST_F(MvhostMessagesTest, HelpSaysWhatEachCommandTakes)
{
    const SRun help = Run({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0) << Shown(help);
    const char* const lines[] = {
        "  put LOCAL [--answer ANSWER]\n",
        "  copy FILE [--answer ANSWER]\n",
        "  report FILE --html OUT\n",
        "  welcome --html OUT [--report FILE] [--online]\n",
        "  --answer ANSWER  put and copy: ",
        "  --html OUT       report and welcome: ",
        "  --report FILE    welcome: ",
        "  --online         welcome: ",
        "  Ostrel Brevik    straightness and flatness files, known by their grid: a\n",
        "  Caldrix          shaft files, ending in \".shaft\" (in any case)\n",
    };
    for (const char* line : lines)
        EXPECT_TRUE(help.out.contains(QLatin1String(line))) << line;
}
