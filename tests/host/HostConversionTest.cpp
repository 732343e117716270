#include "AxoShowErrorList.h"
#include "CAxoDump.h"
#include "CBBusinessSettings.h"
#include "CBCoupling.h"
#include "CBHistoryLabelItem.h"
#include "CBSBusinessSettingsModel.h"
#include "CBTrain.h"
#include "CAxoError.h"
#include "CAxoTrain.h"
#include "CBQuorvaneAxoFile.h"
#include "CHostCommandLine.h"
#include "CHostCommands.h"
#include "CHostConversion.h"
#include "CHostError.h"
#include "CMVConverter.h"
#include "CMVFileModel.h"
#include "CMVHostApp.h"
#include "CMVHostDocument.h"
#include "CModuleLibrary.h"
#include "SimulatedBus.h"
#include "TimeZoneGuard.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// The instrument's limits, for building a file with the model.
class ShaftSettings : public CBSBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
};

// Two machines filled by fill, as an instrument file.
QByteArray TrainFile(const std::function<void(CBTrain&)>& fill)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    settings->ResetModel();
    settings->SetModel(new ShaftSettings);
    QByteArray bytes;
    {
        CBTrain train;
        EXPECT_TRUE(train.AddMachineAt(0));
        EXPECT_TRUE(train.AddMachineAt(1));
        fill(train);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("made.shaft"));
        EXPECT_TRUE(train.Save(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    settings->ResetModel();
    return bytes;
}

// Two machines whose coupling is 250 m wide.
QByteArray WideCouplingFile()
{
    return TrainFile(
        [](CBTrain& train)
        {
            if (auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(1)))
                coupling->SetCouplingDiameter(250000.0, QStringLiteral("250000"));
        });
}

// What a shaft file holds of its history, results and user: the header's
// user, the labels (the fixed first one, made with the train, without its
// time), each coupling's angle and offset and each measurement's links.
QString HistoryAndResults(const QString& path)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    settings->ResetModel();
    settings->SetModel(new ShaftSettings);
    QString out;
    {
        CBTrain train;
        if (!train.Load(path))
            return QStringLiteral("%1 does not load").arg(path);
        out += QStringLiteral("user %1\n").arg(train.GetFileHeader().GetHeader().user);
        for (int i = 0; i < train.GetHistoryLabelCount(); ++i)
        {
            const CBHistoryLabelItem& label = *train.GetHistoryLabel(i);
            out += QStringLiteral("label %1 \"%2\"").arg(label.GetLinkId()).arg(label.GetName());
            if (label.GetLinkId() != CBHistoryLabelItem::FIXED_LINK_ID)
                out += QLatin1Char(' ') + label.GetTime().toUTC().toString(Qt::ISODate);
            out += QLatin1Char('\n');
        }
        for (int i = 0; i < train.GetElementCount(); ++i)
        {
            auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(i));
            if (!coupling)
                continue;
            for (int orientation = 0; orientation < 2; ++orientation)
            {
                double angle = 0.0;
                double offset = 0.0;
                coupling->GetAngle(angle, orientation, 0);
                coupling->GetOffset(offset, orientation, 0);
                out += QStringLiteral("coupling %1 result %2: %3 rad %4 mm\n")
                           .arg(i)
                           .arg(orientation)
                           .arg(angle, 0, 'g', 6)
                           .arg(offset, 0, 'g', 6);
            }
            for (int m = 0; m < coupling->GetMeasurementCount(); ++m)
            {
                QStringList links;
                for (int id : coupling->GetMeasurementAt(m)->GetHistoryLink().GetIds())
                    links << QString::number(id);
                out += QStringLiteral("coupling %1 measurement %2 links %3\n")
                           .arg(i)
                           .arg(m)
                           .arg(links.join(u' '));
            }
        }
    }
    settings->ResetModel();
    return out;
}

// The measurement-file header at the start of bytes, empty when none reads.
QByteArray HeaderOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CBQuorvaneAxoFile header;
    return header.ReadHeader(&buffer, true) ? bytes.left(buffer.pos()) : QByteArray();
}

// The lines of a show of a shaft file or table but for what the way back
// is bound to change, each with its rule.
QString Comparable(const QString& shown)
{
    static const QRegularExpression rules[] = {
        // The host writes a value's text in its own unit format: "45"
        // returns "45.0".
        QRegularExpression(QStringLiteral(R"( "[^"]*"(?= type))")),
        // The instrument numbers the measurements it is given anew.
        QRegularExpression(QStringLiteral(R"(^\s*measurementId: .*\n)"),
                           QRegularExpression::MultilineOption),
        // An ellipse is fitted anew to points that crossed as host floats:
        // its residue and last digits differ.
        QRegularExpression(QStringLiteral(R"(^\s*(sd|a|b|k): .*\n)"),
                           QRegularExpression::MultilineOption)};
    QString out = shown;
    for (const QRegularExpression& rule : rules)
        out.remove(rule);
    return out;
}

const QString motorPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");
const QString fanDrive = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall B#%Ventilation 4#%F4 fan drive.shaft");
const QString tolerances = QStringLiteral("Service#%Pump tolerances.tolerance");

// The name a copy is written under, beside the original.
QString CopyOf(const QString& deviceFileName)
{
    const qsizetype dot = deviceFileName.lastIndexOf(u'.');
    return deviceFileName.left(dot) + QStringLiteral(" (1)") + deviceFileName.mid(dot);
}

// The host's road in this program: the built-in instrument's samples on a
// simulated bus, the host's application object, and the module it loaded.
class HostConversionTest : public testing::Test
{
protected:
    struct SResult
    {
        QString out;
        QString error; // the one-line reason of a failure
    };

    void SetUp() override
    {
        m_samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
        ASSERT_EQ(m_samples.count(motorPump), 1u);
        m_app.SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
        m_module = std::make_unique<CModuleLibrary>(QStringLiteral(TEST_MODULE_DIR "/MVDevTolvane.so"));
        m_caldrix = std::make_unique<CModuleLibrary>(QStringLiteral(CALDRIX_MODULE));
    }

    // Plugs in the built-in instrument with its samples.
    void Plug(SSimulatedInstrument settings = {})
    {
        settings.userHierarchyLevel = true;
        m_folder = m_bus.Add(0x1584, 0x4100, m_samples, settings).GetSettings().folder;
    }

    void TearDown() override
    {
        m_caldrix.reset();
        m_module.reset();
    }

    SResult Run(const QStringList& arguments)
    {
        SResult result;
        QTextStream out(&result.out);
        try
        {
            const CHostCommandLine line(arguments);
            CHostCommands(m_app, line, out).Run();
        }
        catch (const CHostError& error)
        {
            result.error = error.GetReason();
        }
        out.flush();
        return result;
    }

    // The zone the built-in instrument's samples were written under.
    TimeZoneGuard m_zone{"UTC"};
    SimulatedBus m_bus;
    CMVHostApp m_app;
    std::unique_ptr<CModuleLibrary> m_module;
    // The host lists the Brevik and Caldrix instruments too.
    std::unique_ptr<CModuleLibrary> m_caldrix;
    SimulatedBus::Files m_samples;
    QString m_folder;
};
} // namespace

TEST_F(HostConversionTest, ShowPrintsTheHostDocumentAndTheFilesProperties)
{
    Plug();
    const SResult result = Run({QStringLiteral("show"), motorPump});
    EXPECT_EQ(result.error, QString());
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("CAxoTrain\n"))) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Properties:\n"
                                                   "  area=Hall A\n"
                                                   "  comment=Quarterly check after bearing change\n"
                                                   "  company=Northfield Water\n"
                                                   "  name=P1 motor pump\n"
                                                   "  plant=Pump station 2\n"
                                                   "  timeMeas=1710236460\n"
                                                   "  train=Line 1\n")))
        << result.out.toStdString();
    EXPECT_EQ(SimulatedBus::Read(m_folder), m_samples);
}

TEST_F(HostConversionTest, CopyWritesTheConvertedFileUnderAFreeName)
{
    Plug();
    const SResult result = Run({QStringLiteral("copy"), motorPump});
    EXPECT_EQ(result.error, QString());
    const QString written = QStringLiteral(
        "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump (1).shaft");
    EXPECT_TRUE(result.out.endsWith(QStringLiteral("Written as \"%1\"\n").arg(written)))
        << result.out.toStdString();
    EXPECT_FALSE(result.out.contains(QStringLiteral("Answer:"))) << "the sample breaks no limit";
    SimulatedBus::Files files = SimulatedBus::Read(m_folder);
    ASSERT_EQ(files.count(written), 1u);
    CBQuorvaneAxoFile header;
    ASSERT_TRUE(header.ReadHeader(QDir(m_folder).filePath(written), true));
    EXPECT_EQ(header.GetHeader().company, QStringLiteral("Northfield Water"));
    EXPECT_EQ(header.GetHeader().train, QStringLiteral("Line 1"));
    // Named by the host from the device file name, which the converters
    // never carry.
    EXPECT_EQ(header.GetHeader().name, QStringLiteral("P1 motor pump"));
    files.erase(written);
    EXPECT_EQ(files, m_samples);
}

// A train whose coupling is wider than the instrument allows: the warning is
// shown before anything is written, and the answer decides.
TEST_F(HostConversionTest, FindingsAreAnsweredBeforeAnythingIsWritten)
{
    const QString wide = QStringLiteral("Service#%Wide coupling.shaft");
    m_samples[wide] = WideCouplingFile();
    const QString written = QStringLiteral("Service#%Wide coupling (1).shaft");
    struct Case
    {
        const char* answer;
        const char* shown;
        QString error;
    };
    const Case cases[] = {
        {"no", "No",
         QStringLiteral("the conversion of \"%1\" was declined; nothing was written").arg(wide)},
        {"cancel", "Cancel",
         QStringLiteral("the conversion of \"%1\" was cancelled; nothing was written").arg(wide)},
        {"yes", "Yes", QString()}};
    Plug();
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.answer);
        const SResult result = Run({QStringLiteral("--answer"), QString::fromLatin1(row.answer),
                                    QStringLiteral("copy"), wide});
        EXPECT_EQ(result.error, row.error);
        EXPECT_TRUE(result.out.contains(
            QStringLiteral("Coupling 2: Coupling diameter Value is out of the allowed range ( "
                           "MIN: 1,MAX: 100000)\nAnswer: %1\n")
                .arg(QLatin1String(row.shown))))
            << result.out.toStdString();
        SimulatedBus::Files files = SimulatedBus::Read(m_folder);
        EXPECT_EQ(files.count(written), row.error.isEmpty() ? 1u : 0u);
        files.erase(written);
        EXPECT_EQ(files, m_samples);
    }
}

// A copy of the fan drive keeps its labels "As found" and "As left", the
// links that select their measurements and both couplings' results.
TEST_F(HostConversionTest, ACopyKeepsTheHistoryAndTheResults)
{
    Plug();
    ASSERT_EQ(Run({QStringLiteral("copy"), fanDrive}).error, QString());
    const QString original = HistoryAndResults(QDir(m_folder).filePath(fanDrive));
    EXPECT_TRUE(original.contains(QStringLiteral("\"As found\"")) &&
                original.contains(QStringLiteral("\"As left\"")))
        << original.toStdString();
    EXPECT_FALSE(original.contains(QStringLiteral("links \n"))) << "every measurement is linked";
    EXPECT_EQ(HistoryAndResults(QDir(m_folder).filePath(CopyOf(fanDrive))).toStdString(),
              original.toStdString());
}

// The header's user crosses as a host property and stays: the settings on
// the PC give none.
TEST_F(HostConversionTest, ACopyKeepsTheUser)
{
    const QString withUser = QStringLiteral("Service#%Checked.shaft");
    m_samples[withUser] =
        TrainFile([](CBTrain& train) { train.GetFileHeader().SetUser(QStringLiteral("Tech A")); });
    Plug();
    ASSERT_EQ(Run({QStringLiteral("copy"), withUser}).error, QString());
    CBQuorvaneAxoFile header;
    ASSERT_TRUE(header.ReadHeader(QDir(m_folder).filePath(CopyOf(withUser)), true));
    EXPECT_EQ(header.GetHeader().user, QStringLiteral("Tech A"));
}

// Each sample shows after its copy as it showed before, but for the fields
// Comparable names with their rules; the tolerance table's header is the
// same byte for byte. (Its table returns with a new key and time, and rows
// that crossed as host floats.)
TEST_F(HostConversionTest, ACopyShowsAsTheOriginal)
{
    Plug();
    for (const QString& sample : {motorPump, fanDrive, tolerances})
    {
        SCOPED_TRACE(sample.toStdString());
        ASSERT_EQ(Run({QStringLiteral("copy"), sample}).error, QString());
        const SResult original = Run({QStringLiteral("show"), sample});
        const SResult copied = Run({QStringLiteral("show"), CopyOf(sample)});
        EXPECT_EQ(copied.error, QString());
        EXPECT_EQ(Comparable(copied.out).toStdString(), Comparable(original.out).toStdString());
    }
    const SimulatedBus::Files files = SimulatedBus::Read(m_folder);
    const QByteArray original = m_samples.at(tolerances);
    EXPECT_EQ(HeaderOf(files.at(CopyOf(tolerances))), HeaderOf(original));
    EXPECT_TRUE(HeaderOf(original).contains("Pump station 2"));
}

TEST_F(HostConversionTest, InstrumentThatVanishesMidCopyKeepsItsFiles)
{
    // It serves the listing, the read and the two free-name tests, and is
    // gone for the write.
    Plug({.vanishAfter = 4});
    const SResult result = Run({QStringLiteral("copy"), motorPump});
    EXPECT_EQ(result.error,
              QStringLiteral("\"%1\" cannot be written to the instrument: The instrument was "
                             "disconnected. File: \"%2\".")
                  .arg(motorPump, QString(motorPump).replace(QStringLiteral(".shaft"),
                                                             QStringLiteral(" (1).shaft"))));
    EXPECT_EQ(SimulatedBus::Read(m_folder), m_samples);
}

TEST(HostConversionNameTest, AFileIsNamedByTheLastPartOfItsDeviceName)
{
    const struct
    {
        const wchar_t* deviceFileName;
        const wchar_t* name;
    } rows[] = {
        {L"U1#%Works#%Pump.shaft", L"Pump"},
        {L"Pump.bore", L"Pump"},
        {L"Pump", L"Pump"},
        {L"A#%Pump v2.1.bore", L"Pump v2.1"},
        {L"A#%B#%.bore", L""},
        {L"", L""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CHostConversion::NameOf(row.deviceFileName), row.name)
            << QString::fromWCharArray(row.deviceFileName).toStdString();
}
