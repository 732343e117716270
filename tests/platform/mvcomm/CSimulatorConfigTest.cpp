/*
 * Checks CSimulatorConfig, which turns a JSON description of the simulated bus into a driver flag
 * and a list of SSimulatedInstrument settings. Parse takes the text and a base folder against
 * which instrument folders are resolved; Load reads a file and resolves folders against that
 * file's own folder, putting "Simulated instruments" and the quoted path in front of any error.
 * Keys that are left out keep their defaults, unknown keys and bad values fail with a message
 * naming the instrument, and a failed parse leaves no instruments. The last test shows that
 * CUSBManager builds its bus from the file named by CONFIG_VARIABLE whenever it is given a null
 * backend.
 */
#include "CSimulatorConfig.h"
#include "CUSBManager.h"
#include "SimulatedBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace
{
// Each test gets a temporary folder holding a "files" subfolder, which the configs name as the
// instruments' folder; a folder that does not exist is an error.
class CSimulatorConfigTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("files"));
    }

    bool Parse(const char* json)
    {
        // Folder names in the JSON are resolved against the temporary folder, and any error
        // message is left in m_error.
        return m_config.Parse(QByteArray(json), QDir(m_dir.path()), m_error);
    }

    // Always writes bus.json in the temporary folder and replaces what was there, so one test can
    // rewrite the file under the same path.
    QString WriteConfig(const char* json)
    {
        const QString path = QDir(m_dir.path()).filePath("bus.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }

    QTemporaryDir m_dir;
    CSimulatorConfig m_config;
    QString m_error;
};

// A plain function serves as the Qt message handler, so the message it catches is kept in this
// global.
QString lastWarning;

void CatchWarning(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // The message type is ignored, so any message replaces the one caught before.
    lastWarning = message;
}
} // namespace

TEST_F(CSimulatorConfigTest, EveryKey)
{
    // Numbers may be given as decimal or as "0x" hex strings: 16640 is 0x4100 and 3231 is 0x0C9F.
    ASSERT_TRUE(Parse(R"({
        "driver": false,
        "instruments": [
          { "vendor": "0x1584", "product": 16640, "usable": false, "handshakeFailures": 14,
            "biosId": "TOLVANE 2.10", "userHierarchyLevel": true, "folder": "files",
            "faults": { "read": true, "write": true, "delete": true, "vanishAfter": 3 } },
          { "vendor": 3231, "product": "0x0001", "handshakeFailures": "never", "folder": "files" }
        ] })"))
        << m_error.toStdString();
    EXPECT_FALSE(m_config.driver);
    ASSERT_EQ(m_config.instruments.size(), 2u);
    const SSimulatedInstrument& first = m_config.instruments[0];
    EXPECT_EQ(first.vendor, 0x1584);
    EXPECT_EQ(first.product, 0x4100);
    EXPECT_FALSE(first.usable);
    EXPECT_EQ(first.handshakeFailures, 14);
    EXPECT_EQ(first.biosId, "TOLVANE 2.10");
    EXPECT_TRUE(first.userHierarchyLevel);
    // The relative folder "files" becomes a path inside the temporary folder.
    EXPECT_EQ(first.folder, QDir(m_dir.path()).filePath("files"));
    EXPECT_TRUE(first.failRead);
    EXPECT_TRUE(first.failWrite);
    EXPECT_TRUE(first.failDelete);
    EXPECT_EQ(first.vanishAfter, 3);

    const SSimulatedInstrument& second = m_config.instruments[1];
    EXPECT_EQ(second.vendor, 0x0C9F);
    EXPECT_EQ(second.product, 0x0001);
    EXPECT_EQ(second.handshakeFailures, SSimulatedInstrument::NEVER);
    // What the second leaves out keeps its default.
    EXPECT_TRUE(second.usable);
    EXPECT_FALSE(second.userHierarchyLevel);
    EXPECT_FALSE(second.failRead);
    // A missing vanishAfter means NEVER, as does the string "never" for handshakeFailures.
    EXPECT_EQ(second.vanishAfter, SSimulatedInstrument::NEVER);
}

// The two slot keys: a count each instrument may set, absent as NEVER, and
// no other value than a count.
TEST_F(CSimulatorConfigTest, SlotKeysAreCounts)
{
    // Pointers to members let one loop check both slot keys and the bad value each one is given.
    const struct
    {
        const char* key;
        int SSimulatedInstrument::*member;
        const char* bad;
    } rows[] = {{"slotsInUse", &SSimulatedInstrument::slotsInUse, R"("many")"},
                {"programSlots", &SSimulatedInstrument::programSlots, "-1"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.key);
        // %1 is filled with the key here, which leaves %2 for the value filled in further down.
        const QString instrument =
            QStringLiteral(R"({ "vendor": 1, "product": 2, "folder": "files", "%1": %2 })")
                .arg(QLatin1String(row.key));
        ASSERT_TRUE(Parse(QStringLiteral(R"({"instruments": [%1,
              { "vendor": 1, "product": 2, "folder": "files" } ] })")
                              .arg(instrument.arg(4))
                              .toUtf8()
                              .constData()))
            << m_error.toStdString();
        ASSERT_EQ(m_config.instruments.size(), 2u);
        EXPECT_EQ(m_config.instruments[0].*row.member, 4);
        // The second instrument leaves the key out, and so gets NEVER.
        EXPECT_EQ(m_config.instruments[1].*row.member, SSimulatedInstrument::NEVER);
        // "many" is not a number and -1 is below 0, so both fail with the same message about the
        // range.
        EXPECT_FALSE(Parse(QStringLiteral(R"({"instruments": [%1] })")
                               .arg(instrument.arg(QLatin1String(row.bad)))
                               .toUtf8()
                               .constData()));
        // Instruments are counted from 1 in messages, and the upper bound is the largest int.
        EXPECT_EQ(m_error, QStringLiteral("instrument 1: \"%1\" is not a number from 0 to "
                                          "2147483647.")
                               .arg(QLatin1String(row.key)));
    }
}

TEST_F(CSimulatorConfigTest, EmptyBus)
{
    // An empty object is a valid bus: the driver defaults to on, and there are no instruments.
    ASSERT_TRUE(Parse("{}")) << m_error.toStdString();
    EXPECT_TRUE(m_config.driver);
    EXPECT_TRUE(m_config.instruments.empty());
}

TEST_F(CSimulatorConfigTest, ErrorsNameTheProblem)
{
    struct Case
    {
        const char* json;
        const char* error;
    };
    // "@" in a message stands for the temporary folder's path and is replaced before comparing.
    // Vendor and product take only whole numbers from 0 to 65535, and a decimal string without
    // "0x" is refused.
    const Case cases[] = {
        {"{", "not JSON: unterminated object at byte 1."},
        {"[]", "the file holds no object."},
        {R"({"instrument": []})", "the key \"instrument\" is not known."},
        {R"({"driver": 1})", "\"driver\" is not true or false."},
        {R"({"instruments": {}})", "\"instruments\" is not a list."},
        {R"({"instruments": [5]})", "instrument 1: it is not an object."},
        {R"({"instruments": [{"product": 1, "folder": "files"}]})",
         "instrument 1: \"vendor\" and \"product\" are both needed."},
        {R"({"instruments": [{"vendor": 65536, "product": 1, "folder": "files"}]})",
         "instrument 1: \"vendor\" is not a number from 0 to 65535."},
        {R"({"instruments": [{"vendor": "1584", "product": 1, "folder": "files"}]})",
         "instrument 1: \"vendor\" is not a number from 0 to 65535."},
        {R"({"instruments": [{"vendor": 1.5, "product": 1, "folder": "files"}]})",
         "instrument 1: \"vendor\" is not a number from 0 to 65535."},
        {R"({"instruments": [{"vendor": 1, "product": 1, "folder": "files",
             "handshakeFailures": "often"}]})",
         "instrument 1: \"handshakeFailures\" is not a number from 0 to 2147483647 or \"never\"."},
        {R"({"instruments": [{"vendor": 1, "product": 1}]})", "instrument 1: \"folder\" is needed."},
        {R"({"instruments": [{"vendor": 1, "product": 1, "folder": "files"},
                             {"vendor": 1, "product": 1, "folder": "gone"}]})",
         "instrument 2: the folder \"@/gone\" does not exist."},
        {R"({"instruments": [{"vendor": 1, "product": 1, "folder": "files", "faults": 1}]})",
         "instrument 1: \"faults\" is not an object."},
        {R"({"instruments": [{"vendor": 1, "product": 1, "folder": "files",
             "faults": {"vanishAfter": -1}}]})",
         "instrument 1: faults: \"vanishAfter\" is not a number from 0 to 2147483647."},
        {R"({"instruments": [{"vendor": 1, "product": 1, "folder": "files",
             "faults": {"crash": true}}]})",
         "instrument 1: faults: the key \"crash\" is not known."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(Parse(c.json));
        EXPECT_EQ(m_error, QString::fromUtf8(c.error).replace("@", m_dir.path()));
        // The "gone" case fails on instrument 2 although instrument 1 was valid, and still no
        // instrument is kept.
        EXPECT_TRUE(m_config.instruments.empty());
    }
}

TEST_F(CSimulatorConfigTest, FileFoldersAreTakenFromTheFilesOwnFolder)
{
    const QString path = WriteConfig(
        R"({"instruments": [{"vendor": 1, "product": 2, "folder": "files"}]})");
    // bus.json sits in the temporary folder, so Load resolves "files" against that folder, the
    // file's own.
    ASSERT_TRUE(m_config.Load(path, m_error)) << m_error.toStdString();
    ASSERT_EQ(m_config.instruments.size(), 1u);
    EXPECT_EQ(m_config.instruments[0].folder, QDir(m_dir.path()).filePath("files"));
}

TEST_F(CSimulatorConfigTest, FileErrorsNameTheFile)
{
    const QString missing = QDir(m_dir.path()).filePath("missing.json");
    EXPECT_FALSE(m_config.Load(missing, m_error));
    // The reason for a missing file comes from the system, so only the start of the message is
    // checked.
    EXPECT_TRUE(m_error.startsWith("Simulated instruments \"" + missing +
                                   "\": the file cannot be read: "));
    const QString path = WriteConfig("[]");
    EXPECT_FALSE(m_config.Load(path, m_error));
    EXPECT_EQ(m_error, "Simulated instruments \"" + path + "\": the file holds no object.");
}

// Only a regular file of a sane size is read: a FIFO, a folder or a device
// is refused at once rather than waited on or read without end.
TEST_F(CSimulatorConfigTest, OnlyARegularFileOfASaneSizeIsRead)
{
    const QByteArray fifo = QFile::encodeName(QDir(m_dir.path()).filePath("fifo.json"));
    // The FIFO has no writer, so a plain open for reading could wait forever.
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // The padding alone is 1048576 bytes, so the JSON around it takes the file over the limit. The
    // size message shows that size is checked before the unknown key "pad" could be parsed.
    QString large = QStringLiteral(R"({"instruments": [], "pad": ")");
    large += QString(1024 * 1024, u'x') + QStringLiteral("\"}");
    const struct
    {
        const char* name;
        QString path;
        const char* reason;
    } rows[] = {{"FIFO", QFile::decodeName(fifo), "it is not a regular file."},
                {"folder", m_dir.path(), "it is not a regular file."},
                {"device", QStringLiteral("/dev/zero"), "it is not a regular file."},
                {"too large", WriteConfig(large.toUtf8().constData()), "it is larger than 1048576 bytes."}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(m_config.Load(row.path, m_error));
        // Files that are not regular and files that are too large both fail under "the file cannot
        // be read".
        EXPECT_EQ(m_error, "Simulated instruments \"" + row.path +
                               "\": the file cannot be read: " + row.reason);
    }
}

TEST_F(CSimulatorConfigTest, UsbManagerReadsTheBusFromTheVariable)
{
    const QString path = WriteConfig(R"({"instruments": [
        {"vendor": "0x1584", "product": "0x4100", "folder": "files"},
        {"vendor": "0x1584", "product": "0x4100", "usable": false, "folder": "files"}]})");
    // Overwrites any value already set. After each SetBackend(nullptr) below, the counts match
    // what the variable names at that moment.
    setenv(CUSBManager::CONFIG_VARIABLE, path.toUtf8().constData(), 1);
    CUSBManager& usb = CUSBManager::GetInstance();
    usb.SetBackend(nullptr);
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, true), 1);
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, false), 2);

    // A file that cannot be used gives a warning and a bus without instruments.
    const QtMessageHandler previous = qInstallMessageHandler(CatchWarning);
    // The same path now holds broken JSON, so the next rebuild gives a warning and a bus without
    // instruments.
    WriteConfig("{");
    usb.SetBackend(nullptr);
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, false), 0);
    // The earlier handler is restored before checking, so later messages no longer land in
    // lastWarning.
    qInstallMessageHandler(previous);
    EXPECT_EQ(lastWarning,
              "Simulated instruments \"" + path + "\": not JSON: unterminated object at byte 1.");

    // With the variable unset, a rebuilt bus has no instruments.
    unsetenv(CUSBManager::CONFIG_VARIABLE);
    usb.SetBackend(nullptr);
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, false), 0);
}
