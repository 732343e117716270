// The Caldrix module's shaft converter classes as the host drives them:
// created by name from the loaded module, given the host's documents and the
// module's Caldrix shaft documents, the findings answered through the host's
// error list.
#include "AxoShowErrorList.h"
#include "CAxoErrorListLog.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTolerance.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CAxoBusinessSettingsModel.h"
#include "CBTrain.h"
#include "CHostAlignmentDoc.h"
#include "CHostText.h"
#include "CMVConverter.h"
#include "CMVFileModel.h"
#include "CMVHostApp.h"
#include "CModuleLibrary.h"
#include "CRuntimeClass.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CreateByName.h"
#include "ModuleConverterTest.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const QString coolingPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall D#%Cooling 7#%P7 cooling pump.shaft");
const QString compressorDrive = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall D#%Air 9#%C9 compressor drive.shaft");

// A host document of another kind that the host might pass by mistake,
// named as the host names it; it holds a tolerance, not a train.
class OtherHostDoc : public CHostAlignmentDoc
{
public:
    explicit OtherHostDoc(const char* className) : m_named{className, sizeof(OtherHostDoc), 0xFFFF,
                                                           nullptr, nullptr, nullptr}
    {
    }
    CRuntimeClass* GetRuntimeClass() const override { return &m_named; }
    CAxoObject* GetTrain() override { return &m_tolerance; }

protected:
    void ResetObject() override {}

private:
    mutable CRuntimeClass m_named;
    CAxoTolerance m_tolerance;
};

class CaldrixConverterClassTest : public ModuleConverterTest
{
protected:
    CaldrixConverterClassTest() : ModuleConverterTest(QStringLiteral(CALDRIX_MODULE)) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ModuleConverterTest::SetUp();
    }

    // A host shaft document holding the built-in Caldrix sample of that
    // device file name.
    std::unique_ptr<CDocument> HostSample(const QString& deviceName)
    {
        std::unique_ptr<CDocument> device = CreateByName<CDocument>("CCaldrixShaftDoc");
        std::unique_ptr<CDocument> host = Document("CShaftDoc");
        const std::wstring path =
            QDir(QStringLiteral(SAMPLE_CALDRIX_DIR)).filePath(deviceName).toStdWString();
        if (!device || !host || !device->OnOpenDocument(path.c_str()) ||
            Convert("CConvCaldrix2PCShaft", device.get(), host.get()) != S_OK)
        {
            ADD_FAILURE() << "the sample cannot be opened and converted";
            return nullptr;
        }
        return host;
    }

    static CAxoTrain* TrainOf(CDocument* document)
    {
        return KindCast<CAxoTrain>(dynamic_cast<CMVHostDocument*>(document)->GetTrain());
    }

    // The number of train elements the device document saves.
    int SavedElements(CDocument& device)
    {
        const QString path = m_dir.filePath(QStringLiteral("saved-%1").arg(++m_saves));
        // This program's own model reads under the shaft settings of the modules.
        CBBusinessSettings::GetInstance()->ResetModel();
        CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel);
        CBTrain train;
        EXPECT_TRUE(device.OnSaveDocument(path.toStdWString().c_str()));
        EXPECT_TRUE(train.Load(path));
        CBBusinessSettings::GetInstance()->ResetModel();
        return train.GetElementCount();
    }

    QTemporaryDir m_dir;
    int m_saves = 0;
};

const std::wstring conversionError =
    L"An error has occured during the data conversion process to Caldrix. The selected file(s) "
    L"cannot be transferred to the instrument.";
const std::wstring conversionWarning =
    L"A warning message has been generated during the data conversion process to Caldrix.\n"
    L"Files transferred to the instrument will be changed to match the available instrument "
    L"features. Do you want to proceed?";
} // namespace

// A wrong document is refused with E_FAIL and one Error line naming its
// class; the target is tested only once the source passed.
TEST_F(CaldrixConverterClassTest, EachConverterServesItsDocumentPairOnly)
{
    OtherHostDoc quillet("CQuilletDoc");
    OtherHostDoc flatness("CFlatnessDoc");
    std::unique_ptr<CDocument> device = Document("CCaldrixShaftDoc");
    std::unique_ptr<CDocument> host = Document("CShaftDoc");
    const struct
    {
        const char* converter;
        CObject* source;
        CObject* target;
        HRESULT result;
        const wchar_t* line;
    } rows[] = {
        {"CConvCaldrix2PCShaft", device.get(), host.get(), S_OK, nullptr},
        {"CConvCaldrix2PCShaft", device.get(), &flatness, E_FAIL,
         L"Error: CConvCaldrix2PCShaft: Not a valid target document \"CFlatnessDoc\"\n"},
        {"CConvCaldrix2PCShaft", &quillet, &flatness, E_FAIL,
         L"Error: CConvCaldrix2PCShaft: Not a valid source document \"CQuilletDoc\"\n"},
        {"CConvPC2CaldrixShaft", &quillet, device.get(), E_FAIL,
         L"Error: CConvPC2CaldrixShaft: Not a valid source document \"CQuilletDoc\"\n"},
        {"CConvPC2CaldrixShaft", host.get(), &flatness, E_FAIL,
         L"Error: CConvPC2CaldrixShaft: Not a valid target document \"CFlatnessDoc\"\n"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.converter);
        std::wstring trace;
        Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
        Diagnostics::CSwitchRegistry::SetLevel(CHostText::Wide(row.converter), 1);
        const HRESULT result = Convert(row.converter, row.source, row.target);
        Diagnostics::CSwitchRegistry::Clear();
        Diagnostics::GetDiagTrace().SetWriter(nullptr);
        EXPECT_EQ(result, row.result);
        if (row.line)
            EXPECT_TRUE(trace.ends_with(row.line)) << QString::fromStdWString(trace).toStdString();
        else
            EXPECT_EQ(trace, L"");
    }
}

TEST_F(CaldrixConverterClassTest, NoConverterSplitsAFile)
{
    for (const char* name : {"CConvCaldrix2PCShaft", "CConvPC2CaldrixShaft"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<CMVConverter> converter = CreateByName<CMVConverter>(name);
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->SplitSource(nullptr, nullptr, L"", nullptr, 0), E_NOTIMPL);
        EXPECT_EQ(converter->Reserved7(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    }
}

// A host document whose root is missing or of another kind is refused in
// both directions, and nothing reaches the device document.
TEST_F(CaldrixConverterClassTest, AHostDocumentWithoutATrainFails)
{
    OtherHostDoc rootless("CShaftDoc");
    std::unique_ptr<CDocument> device = Document("CCaldrixShaftDoc");
    m_sourceFile.GetProperties().SetStringProperty(L"plant", L"North");
    EXPECT_EQ(Convert("CConvCaldrix2PCShaft", device.get(), &rootless), E_FAIL);
    EXPECT_EQ(Convert("CConvPC2CaldrixShaft", &rootless, device.get()), E_FAIL);
    EXPECT_EQ(m_targetFile.GetProperties().GetKeys(), std::vector<std::wstring>());
    EXPECT_EQ(SavedElements(*device), 0);
}

// The findings as one table: errors alone, errors with warnings, warnings
// alone, each answered every way; only a Yes to warnings writes the file.
TEST_F(CaldrixConverterClassTest, TheFindingsAreShownBeforeAnythingIsWritten)
{
    enum EFindings
    {
        Errors,
        ErrorsAndWarnings,
        Warnings
    };
    const struct
    {
        EFindings findings;
        int answer;
        HRESULT result;
    } rows[] = {
        {Errors, 1, E_FAIL},           {Errors, 2, E_ABORT},
        {Errors, 7, E_FAIL},           {ErrorsAndWarnings, 6, E_FAIL},
        {ErrorsAndWarnings, 1, E_FAIL}, {ErrorsAndWarnings, 2, E_ABORT},
        {Warnings, 6, S_OK},           {Warnings, 7, E_FAIL},
        {Warnings, 2, E_ABORT},        {Warnings, 1, S_OK},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "findings " << row.findings << " answer " << row.answer);
        CAxoErrorListLog::GetInstance().Reset();
        CAxoErrorListLog::GetInstance().SetResponder(
            [answer = row.answer](const CAxoErrorListLog::SList&) { return answer; });
        // A new host train has no fixed support (an error); the compressor
        // drive's dial-gauge measurement is a warning, and a fourth machine
        // an error beside it.
        std::unique_ptr<CDocument> host =
            row.findings == Errors ? Document("CShaftDoc") : HostSample(compressorDrive);
        ASSERT_NE(host, nullptr);
        if (row.findings == ErrorsAndWarnings)
            TrainOf(host.get())->AddTrainElement(CAxoShaftTrainElement::CreateInstance(), 1);
        m_sourceFile.GetProperties().SetStringProperty(L"plant", L"North");
        CMVFileModel target;
        std::unique_ptr<CDocument> device = Document("CCaldrixShaftDoc");
        std::unique_ptr<CMVConverter> converter = CreateByName<CMVConverter>("CConvPC2CaldrixShaft");
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->Convert(host.get(), &m_sourceFile, device.get(), &target, nullptr,
                                     nullptr),
                  row.result);

        const auto& shown = CAxoErrorListLog::GetInstance().GetShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].mode, row.findings == Warnings ? 3 : 1);
        EXPECT_EQ(shown[0].title, row.findings == Warnings ? conversionWarning : conversionError);
        const bool written = row.result == S_OK;
        EXPECT_EQ(target.GetProperties().GetStringProperty(L"plant", L"none"),
                  written ? L"North" : L"none");
        EXPECT_EQ(SavedElements(*device), written ? 5 : 0);
    }
}

// Into the host: the train and every header string and the time; back: every
// host property but the name, which the host sets from the device file name.
TEST_F(CaldrixConverterClassTest, PropertiesCrossBothWaysButTheNameIntoTheDevice)
{
    std::unique_ptr<CDocument> device = CreateByName<CDocument>("CCaldrixShaftDoc");
    std::unique_ptr<CDocument> host = Document("CShaftDoc");
    ASSERT_NE(device, nullptr);
    const std::wstring path =
        QDir(QStringLiteral(SAMPLE_CALDRIX_DIR)).filePath(coolingPump).toStdWString();
    ASSERT_TRUE(device->OnOpenDocument(path.c_str()));
    ASSERT_EQ(Convert("CConvCaldrix2PCShaft", device.get(), host.get()), S_OK);
    const CMVProperties& hostProperties = m_targetFile.GetProperties();
    EXPECT_EQ(hostProperties.GetStringProperty(L"name", L""), L"P7 cooling pump");
    EXPECT_EQ(hostProperties.GetStringProperty(L"user.2", L""), L"Work order 4618");
    EXPECT_NE(hostProperties.GetLongProperty(L"timeMeas", 0, 10), 0);
    EXPECT_EQ(TrainOf(host.get())->GetCount(), 2);

    CMVProperties& source = m_sourceFile.GetProperties();
    source = hostProperties;
    source.SetStringProperty(L"comment", L"");
    m_targetFile.GetProperties() = CMVProperties();
    m_targetFile.GetProperties().SetStringProperty(L"name", L"Device name");
    std::unique_ptr<CDocument> back = Document("CCaldrixShaftDoc");
    ASSERT_EQ(Convert("CConvPC2CaldrixShaft", host.get(), back.get()), S_OK);
    const CMVProperties& target = m_targetFile.GetProperties();
    EXPECT_EQ(target.GetStringProperty(L"name", L""), L"Device name");
    EXPECT_EQ(target.GetStringProperty(L"company", L""), L"Northfield Water");
    EXPECT_EQ(target.GetStringProperty(L"user.2", L""), L"Work order 4618");
    EXPECT_EQ(target.GetStringProperty(L"comment", L"missing"), L"");
    EXPECT_EQ(target.GetLongProperty(L"timeMeas", 0, 10),
              hostProperties.GetLongProperty(L"timeMeas", -1, 10));
}
