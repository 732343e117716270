// The module's converter classes as the host drives them: created by name
// from the loaded module, given documents created by name, and answering as
// the host expects for every document pair, finding and property.
#include "AxoShowErrorList.h"
#include "CAxoErrorListLog.h"
#include "CAxoCoupling.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTolerance.h"
#include "CAxoTrain.h"
#include "CHostAlignmentDoc.h"
#include "CMVConverter.h"
#include "CMVFileModel.h"
#include "CMVHostApp.h"
#include "CModuleLibrary.h"
#include "CRuntimeClass.h"
#include "CreateByName.h"
#include "ModuleConverterTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A host document that passes for a "CShaftDoc" by its class name but holds
// no train: a host document whose root is missing or of another kind.
class RootlessShaftDoc : public CHostAlignmentDoc
{
public:
    // A function-local static, built once and shared by every instance, so the returned pointer
    // stays valid after any one document is gone; its size field is this class's, not a real shaft
    // document's.
    CRuntimeClass* GetRuntimeClass() const override
    {
        static CRuntimeClass named = {"CShaftDoc", sizeof(RootlessShaftDoc), 0xFFFF, nullptr,
                                      nullptr, nullptr};
        return &named;
    }
    // The root is a CAxoTolerance the document owns, so a converter asking for the train gets an
    // object of another kind, never null.
    CAxoObject* GetTrain() override { return m_tolerance.get(); }

protected:
    // Nothing to reset: the tolerance lives exactly as long as the document.
    void ResetObject() override {}

private:
    std::unique_ptr<CAxoTolerance> m_tolerance = std::make_unique<CAxoTolerance>();
};

// The whole file as bytes; a file that cannot be opened reads as an empty array, which is why the
// caller asserts that both saves succeeded before comparing.
QByteArray Contents(const std::wstring& path)
{
    QFile file(QString::fromStdWString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ConverterClassTest : public ModuleConverterTest
{
protected:
    // Every converter and document below is created by name from this one loaded module through
    // the fixture's Convert and Document.
    ConverterClassTest() : ModuleConverterTest(QStringLiteral(TEST_MODULE_DIR "/MVDevTolvane.so")) {}
};
} // namespace

// Only the row that pairs a converter with its own source and target classes gives S_OK; a right
// source with a wrong target, or the reverse, gives E_FAIL in both directions.
TEST_F(ConverterClassTest, EachConverterServesItsDocumentPairOnly)
{
    const struct
    {
        const char* converter;
        const char* source;
        const char* target;
        HRESULT result;
    } rows[] = {
        {"CConvTolvane2PCShaft", "CTolvaneShaftDoc", "CShaftDoc", S_OK},
        {"CConvTolvane2PCShaft", "CTolvaneToleranceDoc", "CShaftDoc", E_FAIL},
        {"CConvTolvane2PCShaft", "CTolvaneShaftDoc", "CToleranceDoc", E_FAIL},
        {"CConvTolvane2PCTolerance", "CTolvaneToleranceDoc", "CToleranceDoc", S_OK},
        {"CConvTolvane2PCTolerance", "CTolvaneShaftDoc", "CToleranceDoc", E_FAIL},
        {"CConvTolvane2PCTolerance", "CTolvaneToleranceDoc", "CShaftDoc", E_FAIL},
        {"CConvPC2TolvaneShaft", "CShaftDoc", "CTolvaneShaftDoc", S_OK},
        {"CConvPC2TolvaneShaft", "CToleranceDoc", "CTolvaneShaftDoc", E_FAIL},
        {"CConvPC2TolvaneShaft", "CShaftDoc", "CTolvaneToleranceDoc", E_FAIL},
        {"CConvPC2TolvaneTolerance", "CToleranceDoc", "CTolvaneToleranceDoc", S_OK},
        {"CConvPC2TolvaneTolerance", "CShaftDoc", "CTolvaneToleranceDoc", E_FAIL},
        {"CConvPC2TolvaneTolerance", "CToleranceDoc", "CTolvaneShaftDoc", E_FAIL},
    };
    for (const auto& row : rows)
    {
        // All three names go into the trace so a failing row can be told from its neighbours,
        // which share a converter name.
        SCOPED_TRACE(std::string(row.converter) + " " + row.source + " " + row.target);
        // Fresh documents per row, so what one conversion filled in cannot make a later row pass
        // or fail.
        std::unique_ptr<CDocument> source = Document(row.source);
        std::unique_ptr<CDocument> target = Document(row.target);
        EXPECT_EQ(Convert(row.converter, source.get(), target.get()), row.result);
        // A null source is refused with E_FAIL even beside the right target.
        EXPECT_EQ(Convert(row.converter, nullptr, target.get()), E_FAIL);
    }
}

// Both of the host's bore documents take a bore job and give it back; a new
// one holds a train without the bore element, which does not convert.
TEST_F(ConverterClassTest, BoreConvertersServeBothHostBoreDocuments)
{
    // The same two converters must accept either host bore class.
    for (const char* hostClass : {"CHollinDoc", "CQuilletDoc"})
    {
        SCOPED_TRACE(hostClass);
        std::unique_ptr<CDocument> device = Document("CTolvaneHollinDoc");
        std::unique_ptr<CDocument> host = Document(hostClass);
        std::unique_ptr<CDocument> back = Document("CTolvaneHollinDoc");
        // Before the device fills it, the new host's train lacks the bore element, so the way back
        // fails.
        EXPECT_EQ(Convert("CConvPC2TolvaneHollin", host.get(), back.get()), E_FAIL);
        EXPECT_EQ(Convert("CConvTolvane2PCHollin", device.get(), host.get()), S_OK);
        // After the device-to-host conversion the same host converts back.
        EXPECT_EQ(Convert("CConvPC2TolvaneHollin", host.get(), back.get()), S_OK);
        // The wrong-kind document is a temporary that lives until the end of the full expression,
        // after Convert returns.
        EXPECT_EQ(Convert("CConvPC2TolvaneHollin", host.get(), Document("CTolvaneShaftDoc").get()),
                  E_FAIL);
        EXPECT_EQ(Convert("CConvTolvane2PCHollin", device.get(), Document("CShaftDoc").get()),
                  E_FAIL);
        EXPECT_EQ(Convert("CConvPC2TolvaneHollin", Document("CShaftDoc").get(), back.get()),
                  E_FAIL);
    }
}

// Every converter answers E_NOTIMPL to both entry points even with null arguments, so neither may
// touch them before refusing.
TEST_F(ConverterClassTest, NoConverterSplitsAFile)
{
    for (const char* name :
         {"CConvTolvane2PCShaft", "CConvTolvane2PCTolerance", "CConvTolvane2PCHollin",
          "CConvPC2TolvaneShaft", "CConvPC2TolvaneTolerance", "CConvPC2TolvaneHollin"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<CMVConverter> converter = CreateByName<CMVConverter>(name);
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->SplitSource(nullptr, nullptr, L"", nullptr, 0), E_NOTIMPL);
        EXPECT_EQ(converter->Reserved7(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    }
}

// A host document whose root is missing or of another kind is refused, in
// both directions, instead of being taken for a train.
TEST_F(ConverterClassTest, AHostDocumentWithoutATrainFails)
{
    // One rootless document serves as the target of one direction and the source of the other.
    RootlessShaftDoc rootless;
    std::unique_ptr<CDocument> device = Document("CTolvaneShaftDoc");
    EXPECT_EQ(Convert("CConvTolvane2PCShaft", device.get(), &rootless), E_FAIL);
    EXPECT_EQ(Convert("CConvPC2TolvaneShaft", &rootless, device.get()), E_FAIL);
}

// A host tolerance the engine cannot write (no table) fails the conversion,
// and the device document keeps the table it had: nothing half filled is
// saved to the instrument.
TEST_F(ConverterClassTest, AToleranceTheEngineRefusesWritesNothing)
{
    std::unique_ptr<CDocument> host = Document("CToleranceDoc");
    auto* tolerance = KindCast<CAxoTolerance>(dynamic_cast<CMVHostDocument*>(host.get())->GetTrain());
    ASSERT_NE(tolerance, nullptr);
    // Type 1 with a name that names no table is what the engine cannot write.
    tolerance->SetToleranceType(1);
    tolerance->SetName(L"Not a table");
    std::unique_ptr<CDocument> device = Document("CTolvaneToleranceDoc");
    m_sourceFile.GetProperties().SetStringProperty(L"comment", L"from the host");
    QTemporaryDir folder;
    const std::wstring before = folder.filePath(QStringLiteral("before.tolerance")).toStdWString();
    const std::wstring after = folder.filePath(QStringLiteral("after.tolerance")).toStdWString();
    // A byte snapshot of the device document before the failed conversion, compared with a second
    // save after it.
    ASSERT_TRUE(device->OnSaveDocument(before.c_str()));
    EXPECT_EQ(Convert("CConvPC2TolvaneTolerance", host.get(), device.get()), E_FAIL);
    EXPECT_EQ(m_targetFile.GetProperties().GetStringProperty(L"comment", L"none"), L"none");
    ASSERT_TRUE(device->OnSaveDocument(after.c_str()));
    EXPECT_EQ(Contents(before), Contents(after)) << "the document's table is as it was";
}

TEST_F(ConverterClassTest, PropertiesCrossButTheName)
{
    std::unique_ptr<CDocument> host = Document("CShaftDoc");
    std::unique_ptr<CDocument> device = Document("CTolvaneShaftDoc");
    CMVProperties& source = m_sourceFile.GetProperties();
    source.SetStringProperty(L"name", L"Host name");
    source.SetStringProperty(L"plant", L"North");
    source.SetStringProperty(L"user.8", L"eight");
    // The target's name is preset to prove the conversion keeps it, and "area" is preset although
    // the source has none, to prove a missing source value overwrites it.
    m_targetFile.GetProperties().SetStringProperty(L"name", L"Device name");
    m_targetFile.GetProperties().SetStringProperty(L"area", L"kept?");
    ASSERT_EQ(Convert("CConvPC2TolvaneShaft", host.get(), device.get()), S_OK);
    const CMVProperties& target = m_targetFile.GetProperties();
    EXPECT_EQ(target.GetStringProperty(L"name", L""), L"Device name");
    EXPECT_EQ(target.GetStringProperty(L"plant", L""), L"North");
    EXPECT_EQ(target.GetStringProperty(L"user.8", L""), L"eight");
    EXPECT_EQ(target.GetStringProperty(L"area", L"missing"), L"") << "empty ones cross too";
    // The source sets no time, and the target reads 0 rather than the default -1.
    EXPECT_EQ(target.GetLongProperty(L"timeMeas", -1, 10), 0) << "a missing time crosses as 0";
}

// A host train that breaks a limit: the warnings are shown before anything
// is written; Yes goes on, No and Cancel stop with nothing written.
TEST_F(ConverterClassTest, WarningsAreShownBeforeAnythingIsWritten)
{
    // Answers are the dialog's return codes: 6 Yes, 7 No, 2 Cancel, giving S_OK, E_FAIL and
    // E_ABORT.
    const struct
    {
        int answer;
        HRESULT result;
        int machines;
    } rows[] = {{6, S_OK, 2}, {7, E_FAIL, 0}, {2, E_ABORT, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.answer);
        // Clears what earlier rows showed, so the size check below counts only this row's list.
        CAxoErrorListLog::GetInstance().Reset();
        // The responder stands in for the dialog and returns the row's answer for every list
        // shown.
        CAxoErrorListLog::GetInstance().SetResponder(
            [answer = row.answer](const CAxoErrorListLog::SList&) { return answer; });
        std::unique_ptr<CDocument> host = Document("CShaftDoc");
        auto* train = KindCast<CAxoTrain>(dynamic_cast<CMVHostDocument*>(host.get())->GetTrain());
        ASSERT_NE(train, nullptr);
        // Two elements; only the second gets a coupling, and its diameter of 250000 is above the
        // allowed range, so exactly one warning is raised.
        for (int i = 0; i < 2; ++i)
        {
            auto* element = CAxoShaftTrainElement::CreateInstance();
            if (i == 1)
            {
                auto* coupling = CAxoCoupling::CreateInstance();
                coupling->SetDiameter(250000.0f, true);
                element->SetCoupling(coupling);
            }
            train->AddTrainElement(element, 1);
        }
        std::unique_ptr<CDocument> device = Document("CTolvaneShaftDoc");
        EXPECT_EQ(Convert("CConvPC2TolvaneShaft", host.get(), device.get()), row.result);
        const auto& shown = CAxoErrorListLog::GetInstance().GetShown();
        ASSERT_EQ(shown.size(), 1u);
        // Mode 3 is the list shown for warnings alone, the same mode the Caldrix table expects for
        // warnings without errors.
        EXPECT_EQ(shown[0].mode, 3);
        EXPECT_EQ(shown[0].title.substr(0, 26), L"A warning message has been");
        ASSERT_EQ(shown[0].entries.size(), 1u);
        // The entry counts couplings from 1, so the second element's coupling is "Coupling 2".
        EXPECT_EQ(shown[0].entries[0].text.substr(0, 31), L"Coupling 2: Coupling diameter V");
    }
}
