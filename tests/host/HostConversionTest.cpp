#include "AxoShowErrorList.h"
#include "CAxoDump.h"
#include "CAxoError.h"
#include "CAxoTrain.h"
#include "CBQuorvaneAxoFile.h"
#include "CHostCommandLine.h"
#include "CHostCommands.h"
#include "CHostError.h"
#include "CMVConverter.h"
#include "CMVFileModel.h"
#include "CMVHostApp.h"
#include "CMVHostDocument.h"
#include "CModuleLibrary.h"
#include "SimulatedBus.h"

#include <QDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The converter classes of the shaft files as the host finds them by name,
// played by the test: its own classes are found before the module's. Into
// the host: the train gets an orientation and the file the sample's strings;
// back to the instrument: one warning is shown, and an answer other than No
// or Cancel copies the job strings.
const wchar_t* const jobStrings[] = {L"company", L"plant", L"area", L"train"};

// What no shaft converter does.
class ShaftConverter : public CMVConverter
{
public:
    HRESULT SplitSource(CObject*, CMVFileModel*, const wchar_t*, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT Reserved7(LPVOID, LPVOID, LPVOID, LPVOID) override { return E_NOTIMPL; }
};

class CConvTolvane2PCShaft : public ShaftConverter
{
    DECLARE_SERIAL(CConvTolvane2PCShaft)

public:
    HRESULT Convert(CObject*, CMVFileModel*, CObject* target, CMVFileModel* targetFile, LPVOID,
                    LPVOID) override
    {
        auto* document = dynamic_cast<CMVHostDocument*>(target);
        auto* train = document ? KindCast<CAxoTrain>(document->GetTrain()) : nullptr;
        if (!train || !targetFile)
            return E_FAIL;
        train->SetOrientation(1);
        CMVProperties& properties = targetFile->GetProperties();
        properties.SetStringProperty(L"name", L"P1 motor pump");
        for (const auto& [key, text] : {std::pair{L"company", L"Northfield Water"},
                                        {L"plant", L"Pump station 2"},
                                        {L"area", L"Hall A"},
                                        {L"train", L"Line 1"}})
            properties.SetStringProperty(key, text);
        properties.SetLongProperty(L"timeMeas", 1710236460, 10);
        document->NotifyConverted();
        return S_OK;
    }
};

IMPLEMENT_SERIAL(CConvTolvane2PCShaft, CMVConverter, 0x80000001)

class CConvPC2TolvaneShaft : public ShaftConverter
{
    DECLARE_SERIAL(CConvPC2TolvaneShaft)

public:
    HRESULT Convert(CObject*, CMVFileModel* sourceFile, CObject*, CMVFileModel* targetFile,
                    LPVOID, LPVOID) override
    {
        CAxoListT<CAxoError, 1> findings;
        findings.Add(new CAxoError(4711, CAxoError::SeverityWarning, CAxoError::FacilityModule));
        const int answer = AxoShowErrorList(L"Fake findings", findings, MB_YESNOCANCEL, nullptr);
        if (answer == IDCANCEL)
            return E_ABORT;
        if (answer == IDNO)
            return E_FAIL;
        for (const wchar_t* key : jobStrings)
            targetFile->GetProperties().SetStringProperty(
                key, sourceFile->GetProperties().GetStringProperty(key, L""));
        return S_OK;
    }
};

IMPLEMENT_SERIAL(CConvPC2TolvaneShaft, CMVConverter, 0x80000001)

const QString motorPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");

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
    }

    // Plugs in the built-in instrument with its samples.
    void Plug(SSimulatedInstrument settings = {})
    {
        settings.userHierarchyLevel = true;
        m_folder = m_bus.Add(0x1584, 0x4100, m_samples, settings).GetSettings().folder;
    }

    void TearDown() override { m_module.reset(); }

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

    SimulatedBus m_bus;
    CMVHostApp m_app;
    std::unique_ptr<CModuleLibrary> m_module;
    SimulatedBus::Files m_samples;
    QString m_folder;
};
} // namespace

TEST_F(HostConversionTest, ShowPrintsTheHostDocumentAndTheFilesProperties)
{
    Plug();
    const SResult result = Run({QStringLiteral("show"), motorPump});
    EXPECT_EQ(result.error, QString());
    CAxoTrain expected;
    expected.SetOrientation(1);
    EXPECT_EQ(result.out, QString::fromStdWString(CAxoDump::Of(expected)) +
                              QStringLiteral("Properties:\n"
                                             "  area=Hall A\n"
                                             "  company=Northfield Water\n"
                                             "  name=P1 motor pump\n"
                                             "  plant=Pump station 2\n"
                                             "  timeMeas=1710236460\n"
                                             "  train=Line 1\n"));
    EXPECT_EQ(SimulatedBus::Read(m_folder), m_samples);
}

TEST_F(HostConversionTest, CopyWritesTheConvertedFileUnderAFreeName)
{
    Plug();
    // OK is no button of a warnings list: its default, Yes, answers.
    const SResult result = Run({QStringLiteral("copy"), motorPump, QStringLiteral("--answer"),
                                QStringLiteral("ok")});
    EXPECT_EQ(result.error, QString());
    const QString written = QStringLiteral(
        "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump (1).shaft");
    EXPECT_EQ(result.out, QStringLiteral("Fake findings\n"
                                         "  warning 4711: \n"
                                         "Answer: Yes\n"
                                         "Written as \"%1\"\n")
                              .arg(written));
    SimulatedBus::Files files = SimulatedBus::Read(m_folder);
    ASSERT_EQ(files.count(written), 1u);
    CBQuorvaneAxoFile header;
    ASSERT_TRUE(header.ReadHeader(QDir(m_folder).filePath(written), true));
    EXPECT_EQ(header.GetHeader().company, QStringLiteral("Northfield Water"));
    EXPECT_EQ(header.GetHeader().train, QStringLiteral("Line 1"));
    files.erase(written);
    EXPECT_EQ(files, m_samples);
}

TEST_F(HostConversionTest, FindingsAnsweredNoOrCancelWriteNothing)
{
    struct Case
    {
        const char* answer;
        const char* shown;
        QString error;
    };
    const Case cases[] = {
        {"no", "No",
         QStringLiteral("the conversion of \"%1\" by CConvPC2TolvaneShaft failed").arg(motorPump)},
        {"cancel", "Cancel",
         QStringLiteral("the conversion of \"%1\" was cancelled; nothing was written")
             .arg(motorPump)}};
    Plug();
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.answer);
        const SResult result = Run({QStringLiteral("--answer"), QString::fromLatin1(row.answer),
                                    QStringLiteral("copy"), motorPump});
        EXPECT_EQ(result.error, row.error);
        EXPECT_TRUE(result.out.endsWith(QStringLiteral("Answer: %1\n").arg(QLatin1String(row.shown))))
            << result.out.toStdString();
        EXPECT_EQ(SimulatedBus::Read(m_folder), m_samples);
    }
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
