// The Ostrel Brevik flatness and straightness documents as the host drives
// them: created by name from the loaded module, opening and saving jobs that
// the test program writes and reads with its own copy of the model.
#include "CAxoFlatTrainElement.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CMVConverter.h"
#include "CMVHostDocument.h"
#include "CRestrictionValidator.h"
#include "CRuntimeClass.h"
#include "CBOOmbrelWork.h"
#include "CDocument.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CreateByName.h"
#include "DeviceModule.h"
#include "DocumentHost.h"
#include "FlatnessTestModel.h"
#include "InstrumentFlatnessJobs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::wstring Traced(const std::function<void()>& operation)
{
    std::wstring trace;
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    Diagnostics::CSwitchRegistry::SetLevel(L"COstrelBrevikFlatnessDoc", 3);
    operation();
    Diagnostics::CSwitchRegistry::Clear();
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    return trace;
}

// A host flatness document, named as the host names it, that keeps the
// validator a conversion gives it until told to end it.
class HostFlatnessDoc : public CMVHostDocument
{
public:
    ~HostFlatnessDoc() override { EndValidator(); }
    CRuntimeClass* GetRuntimeClass() const override { return &m_named; }
    CAxoObject* GetTrain() override { return &m_train; }
    void NotifyConverted() override {}
    CAxoFlatPositionPlane* GetPlane() override
    {
        auto* element = KindCast<CAxoFlatTrainElement>(m_train.GetTrainElement(0));
        return element ? element->GetPositionPlane() : nullptr;
    }
    void SetValidator(CRestrictionValidator* validator) override
    {
        EndValidator();
        m_validator = validator;
    }
    BOOL SplitPlane(CAxoFlatPositionPlane*, CRestrictionValidator*, DWORD) override
    {
        return FALSE;
    }
    BOOL ReducePlane(const wchar_t*, CAxoFlatPositionPlane*, LPVOID, DWORD) override
    {
        return FALSE;
    }

    void EndValidator()
    {
        if (m_validator)
            m_validator->Release();
        m_validator = nullptr;
    }
    bool HoldsValidator() const { return m_validator != nullptr; }

private:
    mutable CRuntimeClass m_named{"CFlatnessDoc", sizeof(HostFlatnessDoc), 0xFFFF,
                                  nullptr, nullptr, nullptr};
    CAxoTrain m_train;
    CRestrictionValidator* m_validator = nullptr;
};

class BrevikDocumentsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_module.IsLoaded());
        ASSERT_TRUE(m_dir.isValid());
        CBBusinessSettings::GetInstance()->ResetModel();
    }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static std::wstring Wide(const QString& path) { return path.toStdWString(); }

    // A line job written by the test program's model, with that header
    // comment.
    static bool WriteLine(const QString& path, const QString& comment)
    {
        const FlatnessSettingsScope settings;
        CBOOmbrelWork work;
        if (!InstrumentFlatness::BuildLine(work))
            return false;
        CBQuorvaneAxoFile& header = work.GetFileHeader();
        header.SetName(QStringLiteral("Rail"));
        header.SetCompany(QStringLiteral("Works"));
        header.SetComment(comment);
        return work.Save(path);
    }

    static CBQuorvaneAxoFile::SHeader SavedHeader(const QString& path)
    {
        const FlatnessSettingsScope settings;
        CBOOmbrelWork work;
        EXPECT_TRUE(work.Load(path));
        return work.GetFileHeader().GetHeader();
    }

    DocumentHost m_host;
    DeviceModule m_module{CALDRIX_MODULE};
    QTemporaryDir m_dir;
};
} // namespace

// A new document holds no work: it does not save, stays modified, and the
// registry hears only of the new document.
TEST_F(BrevikDocumentsTest, ANewDocumentHoldsNoWorkAndDoesNotSave)
{
    for (const char* className : {"COstrelBrevikFlatnessDoc", "COstrelBrevikStraightnessDoc"})
    {
        SCOPED_TRACE(className);
        m_host.registry.calls.clear();
        std::unique_ptr<CDocument> document = CreateByName<CDocument>(className);
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->OnNewDocument(), TRUE);
        EXPECT_EQ(document->IsModified(), FALSE);
        document->SetModifiedFlag(TRUE);
        EXPECT_EQ(document->OnSaveDocument(Wide(Path("saved")).c_str()), FALSE);
        EXPECT_EQ(document->IsModified(), TRUE);
        EXPECT_FALSE(QFile::exists(Path("saved")));
        EXPECT_EQ(m_host.registry.calls, (std::vector<std::wstring>{L"new "}));
    }
}

// A file that is no job fails to load: FALSE, no work, the registry not told.
TEST_F(BrevikDocumentsTest, AFailedLoadTellsTheRegistryNothing)
{
    QFile broken(Path("broken"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no job at all");
    broken.close();
    std::unique_ptr<CDocument> document = CreateByName<CDocument>("COstrelBrevikFlatnessDoc");
    ASSERT_NE(document, nullptr);
    for (const QString& path : {Path("broken"), Path("missing")})
    {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(document->OnOpenDocument(Wide(path).c_str()), FALSE);
        EXPECT_EQ(document->OnSaveDocument(Wide(Path("saved")).c_str()), FALSE);
    }
    EXPECT_EQ(m_host.registry.calls, std::vector<std::wstring>{});
}

// An empty header comment gives an empty "comment" property; an empty
// "comment" property clears the saved comment. Every other property is
// written back too.
TEST_F(BrevikDocumentsTest, PropertiesAndHeaderExchangeEveryString)
{
    ASSERT_TRUE(WriteLine(Path("source"), QString()));
    std::unique_ptr<CDocument> document = CreateByName<CDocument>("COstrelBrevikFlatnessDoc");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->OnOpenDocument(Wide(Path("source")).c_str()), TRUE);
    CMVProperties& properties = m_host.File(document.get()).GetProperties();
    EXPECT_EQ(properties.GetStringProperty(L"comment", L"-"), L"");
    EXPECT_EQ(properties.GetStringProperty(L"name", L"-"), L"Rail");
    EXPECT_EQ(properties.GetStringProperty(L"company", L"-"), L"Works");
    EXPECT_EQ(m_host.registry.calls,
              (std::vector<std::wstring>{L"opened " + Wide(Path("source"))}));

    ASSERT_TRUE(WriteLine(Path("commented"), QStringLiteral("Note")));
    ASSERT_EQ(document->OnOpenDocument(Wide(Path("commented")).c_str()), TRUE);
    EXPECT_EQ(properties.GetStringProperty(L"comment", L"-"), L"Note");
    properties.SetStringProperty(L"comment", L"");
    properties.SetStringProperty(L"plant", L"North");
    ASSERT_EQ(document->OnSaveDocument(Wide(Path("saved")).c_str()), TRUE);
    EXPECT_EQ(m_host.registry.calls.back(), L"saved " + Wide(Path("saved")));
    const CBQuorvaneAxoFile::SHeader header = SavedHeader(Path("saved"));
    EXPECT_TRUE(header.comment.isEmpty());
    EXPECT_EQ(header.plant, QStringLiteral("North"));
    EXPECT_EQ(header.name, QStringLiteral("Rail"));
}

// A straightness document is traced under the flatness document's switch.
TEST_F(BrevikDocumentsTest, AStraightnessDocumentTracesAsTheFlatnessDocument)
{
    ASSERT_TRUE(WriteLine(Path("source"), QString()));
    std::unique_ptr<CDocument> document =
        CreateByName<CDocument>("COstrelBrevikStraightnessDoc");
    ASSERT_NE(document, nullptr);
    const std::wstring trace =
        Traced([&] { EXPECT_EQ(document->OnOpenDocument(Wide(Path("source")).c_str()), TRUE); });
    EXPECT_NE(trace.find(L"COstrelBrevikFlatnessDoc"), std::wstring::npos);
    EXPECT_NE(trace.find(L"opened succesfully"), std::wstring::npos);
}

// Each document holds a module lock while it lives.
TEST_F(BrevikDocumentsTest, DocumentsLockTheModule)
{
    auto flatness = CreateByName<CDocument>("COstrelBrevikFlatnessDoc");
    auto straightness = CreateByName<CDocument>("COstrelBrevikStraightnessDoc");
    ASSERT_NE(flatness, nullptr);
    ASSERT_NE(straightness, nullptr);
    flatness.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
    straightness.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}

// The module may go only once its documents, its converters and the
// validators it gave the host are gone.
TEST_F(BrevikDocumentsTest, DocumentsConvertersAndValidatorsLockTheModule)
{
    ASSERT_TRUE(WriteLine(Path("source"), QString()));
    auto device = CreateByName<CDocument>("COstrelBrevikFlatnessDoc");
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->OnOpenDocument(Wide(Path("source")).c_str()), TRUE);
    HostFlatnessDoc host;
    {
        auto converter = CreateByName<CMVConverter>("CConvOstrelBrevik2PCFlatness");
        ASSERT_NE(converter, nullptr);
        ASSERT_EQ(converter->Convert(device.get(), nullptr, &host, nullptr, nullptr, nullptr),
                  S_OK);
    }
    ASSERT_TRUE(host.HoldsValidator());
    device.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE) << "the host holds a validator";
    host.EndValidator();
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}
