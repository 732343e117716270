/*
 * Runs the mvhost program's welcome command against a simulated instrument and checks both what it
 * prints and the HTML page it writes. WelcomeArguments builds the shared command line, and the
 * browser fixture describes one device file whose name is markup. The tests run the program
 * through the MvhostProcess fixture's Run. ChromiumShowsThePage then loads the page in headless
 * chromium twice: once to dump its DOM, which Dom parses with libxml2 and searches through the
 * Elements walkers, and once for a screenshot whose pixels are compared with fill colours read
 * from the page's SVG resources.
 */
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <set>

#include <signal.h>
#include <unistd.h>

namespace
{
using MvhostWelcomeTest = MvhostProcess;

// The key of a file in the sample instrument folder; the fixtures serve its bytes under other
// names.
const QString sampleFile = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");
// A device file whose name is markup: the page must show it as text.
const QString markupFile = QStringLiteral("Service#%<script>alert(1) pump.shaft");
// Put into the third backup's path by WelcomeArguments; the chromium test expects it back as the
// plain text of the mv:id-5 link.
const QString markupBackup = QStringLiteral("<img src=x onerror=alert(1)>");

// The run's arguments: three backups (the last named as markup) and the
// report of the file with a name that is markup.
QStringList WelcomeArguments(const QString& out)
{
    // Each --set adds one backup setting, listed in this order as mv:id-3 to mv:id-5. The --report
    // file is the markup-named one, and --html names the page to write.
    return {QStringLiteral("--set"), QStringLiteral("Carrowby.CBackupStorage.settings.b1=file=/backups/North pump.bak"),
            QStringLiteral("--set"), QStringLiteral("Carrowby.CBackupStorage.settings.b2=file=/backups/South fan.bak"),
            QStringLiteral("--set"), QStringLiteral("Carrowby.CBackupStorage.settings.b3=file=/backups/") + markupBackup + QStringLiteral(".bak"),
            QStringLiteral("--report"), markupFile, QStringLiteral("welcome"), QStringLiteral("--html"), out};
}

// Fixture for the tests that need a report: an instrument whose one file holds the sample's bytes
// under markupFile's name.
class MvhostWelcomeBrowserTest : public MvhostProcess
{
protected:
    void SetUp() override
    {
        MvhostProcess::SetUp();
        SimulatedBus::Files samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
        // A fatal failure here ends SetUp, and gtest then does not run the test body, so Describe
        // never sees a missing sample.
        ASSERT_EQ(samples.count(sampleFile), 1u);
        // The identity gets userHierarchyLevel appended; the file map has the single markup-named
        // entry.
        Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"),
                   {{markupFile, samples[sampleFile]}}}});
    }
};

// Runs chromium in a process group of its own, with a new profile folder,
// and ends the whole group afterwards (at the latest after 60 s), so that
// no browser process stays behind.
QByteArray RunChromium(const QString& chromium, const QStringList& arguments)
{
    // The profile folder is removed when profile leaves scope, which is after the group has been
    // killed and waited for below.
    QTemporaryDir profile;
    QProcess process;
    // In the child before exec, setpgid(0, 0) makes chromium the leader of a new process group
    // whose id is its pid, so kill with the negated id reaches every helper it spawns.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(chromium,
                  QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                              QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--user-data-dir=") + profile.path()} +
                      arguments);
    // A start failure gives an empty dump, which the caller asserts against.
    if (!process.waitForStarted(10000))
        return {};
    // The group id equals the child's pid because setpgid made it the leader.
    const qint64 group = process.processId();
    // The group is killed whether or not the browser exited within 60 s, so helper processes still
    // in the group end too.
    const bool finished = process.waitForFinished(60000);
    ::kill(-pid_t(group), SIGKILL);
    // After a timeout the leader has only just been sent SIGKILL; waiting lets QProcess reap it.
    if (!finished)
        process.waitForFinished(10000);
    // The group's other processes are gone once the system has reaped them.
    for (int tries = 0; tries < 100 && ::kill(-pid_t(group), 0) == 0; ++tries)
        ::usleep(50000);
    // Only a run that finished in time yields output; a timed-out run gives an empty array,
    // exactly as if nothing had been dumped.
    return finished ? process.readAllStandardOutput() : QByteArray();
}

// An absent attribute gives a null QString, which isEmpty reports as empty and which compares
// equal to an empty string.
QString Attribute(xmlNode* node, const char* name)
{
    // xmlGetProp hands back a copy that the caller owns, hence the xmlFree after it is converted.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return text;
}

// All text beneath the node, joined in document order; the test compares link texts with it and
// searches the whole page's text.
QString TextOf(xmlNode* node)
{
    xmlChar* value = xmlNodeGetContent(node);
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return text;
}

QString Name(xmlNode* node)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name));
}

// Depth first over the sibling list: each element is appended before its descendants, so the
// vector is in document order. Non-element siblings are skipped together with anything beneath
// them.
void Elements(xmlNode* node, std::vector<xmlNode*>& all)
{
    for (; node; node = node->next)
    {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        all.push_back(node);
        Elements(node->children, all);
    }
}

// Only the descendants of node, never node itself, so a link's first entry is its first inner
// element; a null node gives an empty list.
std::vector<xmlNode*> Elements(xmlNode* node)
{
    std::vector<xmlNode*> all;
    if (node)
        Elements(node->children, all);
    return all;
}

// The DOM as chromium dumped it, parsed by libxml2.
struct Dom
{
    // Parses leniently, without error or warning reports and without network access. The
    // unique_ptr frees the tree with xmlFreeDoc and holds null if parsing failed, which the test
    // asserts against.
    explicit Dom(const QByteArray& html)
        : document(htmlReadMemory(html.constData(), int(html.size()), "welcome.html", "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
                   xmlFreeDoc)
    {
    }
    // Starts at the root element itself, so unlike Elements(node) the root is included.
    std::vector<xmlNode*> All() const
    {
        std::vector<xmlNode*> all;
        Elements(xmlDocGetRootElement(document.get()), all);
        return all;
    }
    // Linear search over All(); the first element whose id matches, or null.
    xmlNode* ById(const QString& id) const
    {
        for (xmlNode* node : All())
            if (Attribute(node, "id") == id)
                return node;
        return nullptr;
    }
    // The first a element whose href equals href exactly, or null.
    xmlNode* Link(const QString& href) const
    {
        for (xmlNode* node : All())
            if (Name(node) == QLatin1String("a") && Attribute(node, "href") == href)
                return node;
        return nullptr;
    }
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document;
};

// The fill colour of a flat picture of the page.
QColor FillOf(const QString& svgPath)
{
    // Takes the first fill attribute written as # and six hex digits. A missing file or no such
    // attribute gives an invalid QColor, which the callers assert against.
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("fill=\"(#[0-9A-Fa-f]{6})\"")).match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? QColor(match.captured(1)) : QColor();
}
} // namespace

// Checks the listing printed on stdout (links, merged menu and report toolbar) and where the
// page's resources are written.
TEST_F(MvhostWelcomeBrowserTest, PrintsLinksMergedMenuAndButtons)
{
    const QString out = Path(QStringLiteral("page/welcome.html"));
    // The folder must exist before the run; afterwards it must hold exactly the page and its files
    // folder.
    QDir().mkpath(Path(QStringLiteral("page")));

    const SRun run = Run(WelcomeArguments(out));

    ASSERT_EQ(run.exitCode, 0) << Shown(run);
    // Link classes are percent-encoded: %5C separates the storage class from the path, so the
    // markup backup name appears fully encoded. %1 is the page path the program reports.
    EXPECT_EQ(run.out,
              QStringLiteral("Links:\n"
                             "  mv:A  action=file.open class=\n"
                             "  mv:B  action=file.backup class=\n"
                             "  mv:C  action=file.open class=CBackupStorage%5CNULL\n"
                             "  mv:id-3  action=file.open class=CBackupStorage%5C%2Fbackups%2FNorth%20pump.bak\n"
                             "  mv:id-4  action=file.open class=CBackupStorage%5C%2Fbackups%2FSouth%20fan.bak\n"
                             "  mv:id-5  action=file.open class=CBackupStorage%5C%2Fbackups%2F%3Cimg%20src%3Dx%20onerror%3Dalert%281%29%3E.bak\n"
                             "Menu:\n"
                             "  File\n"
                             "    57600 New\n"
                             "    57601 Open...\n"
                             "    -\n"
                             "    57665 Exit\n"
                             "    33962 Open for report... Ctrl+O\n"
                             "    33961 Back up device...\n"
                             "    -\n"
                             "    33963 Print... Ctrl+P\n"
                             "    33964 Print preview\n"
                             "  View\n"
                             "    59392 Toolbar\n"
                             "    59393 Status bar\n"
                             "  Help\n"
                             "    57670 Help topics\n"
                             "    57664 About\n"
                             "Toolbar \"Report\":\n"
                             "  33962 image 0 tooltip 9228\n"
                             "  33961 image 3 tooltip 9222\n"
                             "  -\n"
                             "  33963 image 2 tooltip -1\n"
                             "  33964 image 1 tooltip -1\n"
                             "  -\n"
                             "  33407 image 4 tooltip -1\n"
                             "Welcome page written to \"%1\"\n")
                  .arg(out));
    // The resources in a folder of their own, named after the page.
    EXPECT_EQ(QDir(Path(QStringLiteral("page")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("welcome.html"), QStringLiteral("welcome_files")}));
    // Only four resources are checked by name here; the chromium test also relies on
    // SV_STARTUP_04.SVG and the other banner pictures.
    for (const char* resource : {"STYLE.CSS", "SV_STARTUP_01.SVG", "SV_OPEN.SVG", "LANGUAGE.TXT"})
        EXPECT_TRUE(
            QFile::exists(Path(QStringLiteral("page/welcome_files/") + QLatin1String(resource))))
            << resource;
}

// Without --html OUT the command is a usage error: exit code 2 and one line naming the option.
TEST_F(MvhostWelcomeBrowserTest, NeedsItsPageFile)
{
    const SRun run = Run({QStringLiteral("welcome")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("mvhost: welcome needs --html OUT; see mvhost --help\n"));
}

// A page that offers a report the file cannot give is not written: the
// command fails as for a missing file, and leaves the page's folder empty.
TEST_F(MvhostWelcomeTest, FileWithoutReportWritesNoPage)
{
    // The sample's bytes are served three ways: cut to 60 bytes, through FlippedTrain, and under
    // an extension no editor opens.
    const QByteArray shaft =
        SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR)).at(sampleFile);
    Describe({{tolvaneIdentity,
               {{"Cut.shaft", shaft.left(60)},
                {"Flipped.shaft", FlippedTrain(shaft)},
                {"Pump.xyz", shaft}}}});
    struct Case
    {
        const char* file;
        const char* error;
    };
    // A missing file also fails with exit code 1 and nothing on stdout, like the files that cannot
    // give a report.
    const Case cases[] = {
        {"Cut.shaft", "mvhost: \"Cut.shaft\" cannot be opened as a shaft file\n"},
        {"Flipped.shaft", "mvhost: \"Flipped.shaft\" cannot be opened as a shaft file\n"},
        {"Pump.xyz", "mvhost: \"Pump.xyz\" has no report: no editor with a report opens it\n"},
        {"Missing.shaft", "mvhost: no file \"Missing.shaft\" on instrument 1 (TOLVANE 1)\n"},
    };
    const QString folder = Path(QStringLiteral("page"));
    // The folder is created empty, so isEmpty after each run shows that neither the page nor its
    // files folder was written, not even in part.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Case& c : cases)
    {
        // Names the file in every failure of this pass through the loop.
        SCOPED_TRACE(c.file);
        const SRun run =
            Run({QStringLiteral("--report"), QLatin1String(c.file), QStringLiteral("welcome"),
                 QStringLiteral("--html"), QDir(folder).filePath(QStringLiteral("welcome.html"))});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QLatin1String(c.error));
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

// The page as a real browser shows it: its rows, links and pictures, the
// backups and the report's title as text, the texts of every key.
TEST_F(MvhostWelcomeBrowserTest, ChromiumShowsThePage)
{
    // findExecutable searches PATH; an empty result skips the test rather than failing it.
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup-deps installs it): the welcome "
                        "page is not checked in a browser";
    const QString out = Path(QStringLiteral("page/welcome.html"));
    QDir().mkpath(Path(QStringLiteral("page")));
    const SRun run = Run(WelcomeArguments(out));
    ASSERT_EQ(run.exitCode, 0) << Shown(run);
    const QString url = QStringLiteral("file://") + out;

    // --dump-dom prints the DOM the browser built from the page, so the checks see what was
    // rendered, not the file's source.
    const QByteArray dump = RunChromium(chromium, {QStringLiteral("--dump-dom"), url});

    ASSERT_FALSE(dump.isEmpty()) << "chromium dumped nothing";
    const Dom dom(dump);
    ASSERT_NE(dom.document, nullptr);
    // classes is a set, so the count checked below is 1 for a class used at least once: it tests
    // presence, not uniqueness. Each whole class attribute is one entry.
    std::set<QString> classes;
    std::vector<QString> pictures;
    for (xmlNode* node : dom.All())
    {
        if (!Attribute(node, "class").isEmpty())
            classes.insert(Attribute(node, "class"));
        if (Name(node) == QLatin1String("img"))
            pictures.push_back(Attribute(node, "src"));
        EXPECT_NE(Name(node), QLatin1String("text")) << "a key's mv:text stayed";
        EXPECT_NE(Name(node), QLatin1String("script")) << "markup became a script";
    }
    EXPECT_FALSE(dump.contains("mv:text"));
    for (const char* row : {"TopRedSeparator", "CellMain", "CellMainTekst", "TekstHeader", "TekstDynamicContent"})
        EXPECT_EQ(classes.count(QLatin1String(row)), 1u) << row;
    // At least three pictures are asserted before begin() + 3 is taken; the banner pictures must
    // be the first img elements in document order.
    ASSERT_GE(pictures.size(), 3u);
    EXPECT_EQ(std::vector<QString>(pictures.begin(), pictures.begin() + 3),
              (std::vector<QString>{QStringLiteral("SV_STARTUP_01.SVG"), QStringLiteral("SV_STARTUP_02.SVG"),
                                    QStringLiteral("SV_STARTUP_03.SVG")}));
    const std::pair<const char*, const char*> ownLinks[] = {
        {"mv:A", "SV_OPEN.SVG"}, {"mv:B", "SV_BACKUP.SVG"}, {"mv:C", "SV_REPORT_PC.SVG"}};
    // Each of the page's own links must have an img as its first inner element, showing its own
    // picture.
    for (const auto& [href, picture] : ownLinks)
    {
        SCOPED_TRACE(href);
        xmlNode* link = dom.Link(QLatin1String(href));
        ASSERT_NE(link, nullptr);
        // Elements(link) leaves out the link itself, so front() is its first descendant element.
        const std::vector<xmlNode*> inside = Elements(link);
        ASSERT_FALSE(inside.empty());
        EXPECT_EQ(Name(inside.front()), QLatin1String("img"));
        EXPECT_EQ(Attribute(inside.front(), "src"), QLatin1String(picture));
    }
    const std::pair<const char*, QString> backups[] = {{"mv:id-3", QStringLiteral("North pump")},
                                                       {"mv:id-4", QStringLiteral("South fan")},
                                                       {"mv:id-5", markupBackup}};
    // Each backup link must hold exactly the name as text and no element, so for mv:id-5 the
    // markup stayed text.
    for (const auto& [href, name] : backups)
    {
        SCOPED_TRACE(href);
        xmlNode* link = dom.Link(QLatin1String(href));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(TextOf(link), name);
        EXPECT_TRUE(Elements(link).empty());
    }
    // LANGUAGE.TXT holds key=text lines; section(..., 1) keeps everything after the first '=', so
    // a text that contains '=' stays whole.
    QFile language(Path(QStringLiteral("page/welcome_files/LANGUAGE.TXT")));
    ASSERT_TRUE(language.open(QIODevice::ReadOnly));
    // simplified() collapses runs of whitespace, so a text that the markup breaks across lines
    // still matches its trimmed line.
    const QString pageText = TextOf(xmlDocGetRootElement(dom.document.get())).simplified();
    for (const QString& line : QString::fromUtf8(language.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(pageText.contains(line.section(QLatin1Char('='), 1).trimmed())) << line.toStdString();
    // The report title must show the markup file name as text.
    xmlNode* fileBox = dom.ById(QStringLiteral("CHtmlBoxFile"));
    ASSERT_NE(fileBox, nullptr);
    EXPECT_TRUE(TextOf(fileBox).contains(QStringLiteral("Report of ") + markupFile)) << TextOf(fileBox).toStdString();
    // Inside each box only b, a and br elements are allowed, so no name or text from the data
    // became an element of its own.
    for (const char* box : {"CHtmlBoxFile", "CHtmlBoxStorage", "CHtmlBoxBackup", "CHtmlBoxNews"})
    {
        SCOPED_TRACE(box);
        xmlNode* node = dom.ById(QLatin1String(box));
        ASSERT_NE(node, nullptr);
        for (xmlNode* inside : Elements(node))
            EXPECT_TRUE(Name(inside) == QLatin1String("b") || Name(inside) == QLatin1String("a") ||
                        Name(inside) == QLatin1String("br"))
                << Name(inside).toStdString();
    }

    const QString shot = Path(QStringLiteral("welcome.png"));
    // A second browser run with a fresh profile; the window size fixes the pixel positions checked
    // below.
    RunChromium(chromium, {QStringLiteral("--screenshot=") + shot,
                           QStringLiteral("--window-size=1024,768"), url});

    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "chromium wrote no screenshot";
    // Every 8th pixel in both directions is sampled; a single colour throughout would mean the
    // page drew nothing.
    bool oneColour = true;
    for (int y = 0; y < image.height() && oneColour; y += 8)
        for (int x = 0; x < image.width() && oneColour; x += 8)
            oneColour = image.pixel(x, y) == image.pixel(0, 0);
    EXPECT_FALSE(oneColour);
    // The banner's first picture stands at the page's top left corner.
    const QColor banner = FillOf(Path(QStringLiteral("page/welcome_files/SV_STARTUP_01.SVG")));
    ASSERT_TRUE(banner.isValid());
    // name() compares as #rrggbb, so only the colour, not the alpha, must match the SVG's fill.
    EXPECT_EQ(QColor(image.pixel(20, 20)).name(), banner.name());
    // The style sheet's picture fills the row under the banner: the sheet and
    // its pictures were found in the page's folder.
    const QColor separator = FillOf(Path(QStringLiteral("page/welcome_files/SV_STARTUP_04.SVG")));
    ASSERT_TRUE(separator.isValid());
    // At a width of 1024, pixel (600, 78) is taken to lie in the row under the banner.
    EXPECT_EQ(QColor(image.pixel(600, 78)).name(), separator.name());
}
