// A bore / centerline file on the host's road, with the module loaded as the
// host loads it and every document and converter created by name: the file
// opens in a device document, becomes a host job, comes back into a new
// device document and saves; and a bore file is written to the instrument
// under the name its job strings give.
#include "CAxoErrorListLog.h"
#include "CAxoTrain.h"
#include "CBHOverhaul.h"
#include "CMVConverter.h"
#include "CMVMetaValueList.h"
#include "CMVStorageItem.h"
#include "CreateByName.h"
#include "DeviceBoreJobListing.h"
#include "DocumentHost.h"
#include "FullBoreJob.h"
#include "HeaderListing.h"
#include "HollinHostTrain.h"
#include "HostBoreDocument.h"
#include "TolvaneBoreJob.h"
#include "TolvaneModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
constexpr int answerYes = 6;

void Describe(CBQuorvaneAxoFile& header)
{
    header.SetName(QStringLiteral("Stern bores"));
    header.SetUser(QStringLiteral("Ann"));
    header.SetCompany(QStringLiteral("Works"));
    header.SetArea(QStringLiteral("Hall 2"));
    header.SetTrain(QStringLiteral("Line 1"));
    header.SetComment(QStringLiteral("Relined"));
    header.SetUrl(QStringLiteral("http://h/x"));
    header.SetString9(QStringLiteral("nine"));
    header.SetUser2(QStringLiteral("two"));
    header.SetUser8(QStringLiteral("eight"));
}

class HollinEndToEndTest : public HollinConversionTest
{
protected:
    void SetUp() override
    {
        HollinConversionTest::SetUp();
        ASSERT_TRUE(m_module.IsLoaded());
        ASSERT_TRUE(m_dir.isValid());
        CAxoErrorListLog::GetInstance().Reset();
        CAxoErrorListLog::GetInstance().SetResponder([](const CAxoErrorListLog::SList&)
                                                     { return answerYes; });
    }
    void TearDown() override
    {
        CAxoErrorListLog::GetInstance().Reset();
        HollinConversionTest::TearDown();
    }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // The job saved as a bore file at the path, and read back as it was
    // written; null when either fails.
    std::unique_ptr<CBHOverhaul> SaveAndRead(CBHOverhaul& job, const QString& path)
    {
        auto read = std::make_unique<CBHOverhaul>();
        return job.Save(path) && read->Load(path) ? std::move(read) : nullptr;
    }

    std::unique_ptr<CDocument> OpenedBoreDocument(const QString& path)
    {
        std::unique_ptr<CDocument> document = CreateByName<CDocument>("CTolvaneHollinDoc");
        if (!document || !document->OnOpenDocument(path.toStdWString().c_str()))
            return nullptr;
        return document;
    }

    DocumentHost m_host;
    SimulatedBus m_bus;
    TolvaneModule m_module;
    QTemporaryDir m_dir;
};
} // namespace

// The saved file loads and differs from the original only where a crossing
// to the host and back is bound to change it, and in the header's ninth
// string, which has no property. While anything of the road lives the module
// stays loaded; once every document and converter is gone it may unload.
TEST_F(HollinEndToEndTest, AFileCrossesToTheHostAndBackAndSaves)
{
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CBHOverhaul> job = TolvaneBoreJob();
    Describe(job->GetFileHeader());
    const std::unique_ptr<CBHOverhaul> sent = SaveAndRead(*job, source);
    ASSERT_NE(sent, nullptr);

    std::unique_ptr<CDocument> device = OpenedBoreDocument(source);
    ASSERT_NE(device, nullptr);
    HostBoreDocument host("CQuilletDoc", std::make_unique<CAxoTrain>());
    CMVFileModel hostFile;
    std::unique_ptr<CMVConverter> toHost = CreateByName<CMVConverter>("CConvTolvane2PCHollin");
    ASSERT_NE(toHost, nullptr);
    ASSERT_EQ(toHost->Convert(device.get(), &m_host.File(device.get()), &host, &hostFile, nullptr,
                              nullptr),
              S_OK);

    std::unique_ptr<CDocument> back = CreateByName<CDocument>("CTolvaneHollinDoc");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->OnNewDocument(), TRUE);
    std::unique_ptr<CMVConverter> toDevice = CreateByName<CMVConverter>("CConvPC2TolvaneHollin");
    ASSERT_NE(toDevice, nullptr);
    ASSERT_EQ(
        toDevice->Convert(&host, &hostFile, back.get(), &m_host.File(back.get()), nullptr, nullptr),
        S_OK);
    // The name never crosses: the host names the file it saves.
    m_host.File(back.get()).GetProperties().SetStringProperty(L"name", L"Stern bores");
    ASSERT_EQ(back->OnSaveDocument(saved.toStdWString().c_str()), TRUE);

    auto returned = std::make_unique<CBHOverhaul>();
    ASSERT_TRUE(returned->Load(saved));
    EXPECT_EQ(ComparableBoreJobListing(DeviceBoreJobListing(*returned)).join(u'\n').toStdString(),
              ComparableBoreJobListing(DeviceBoreJobListing(*sent)).join(u'\n').toStdString());
    // The ninth string has no property: the new document's is never set.
    EXPECT_EQ(HeaderListing(returned->GetFileHeader()).toStdString(),
              HeaderListing(sent->GetFileHeader())
                  .replace(QStringLiteral("string9=nine"), QStringLiteral("string9=<null>"))
                  .toStdString());
    EXPECT_EQ(returned->GetFileHeader().GetHeader().kind, sent->GetFileHeader().GetHeader().kind);
    EXPECT_EQ(returned->GetFileHeader().GetHeader().codePage,
              sent->GetFileHeader().GetHeader().codePage);

    // Each of the four holds the module.
    std::unique_ptr<CObject> held[] = {std::move(device), std::move(toHost), std::move(back),
                                       std::move(toDevice)};
    for (std::unique_ptr<CObject>& object : held)
    {
        EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
        object.reset();
    }
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}

// A conversion that the engine gives up on after the first bore leaves the
// document's job as it was opened: saving it writes that job.
TEST_F(HollinEndToEndTest, AConversionThatFailsPartWayLeavesTheDocumentAsItWas)
{
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CBHOverhaul> job = TolvaneBoreJob();
    const std::unique_ptr<CBHOverhaul> sent = SaveAndRead(*job, source);
    ASSERT_NE(sent, nullptr);
    std::unique_ptr<CDocument> device = OpenedBoreDocument(source);
    ASSERT_NE(device, nullptr);

    // The second bore's preset names a plane the instrument has no place for.
    SHollinHostTrain failing;
    CAxoHollinBore* second = failing.AddBore();
    auto* stray = CAxoHollinPlane::CreateInstance();
    stray->SetType(1);
    second->AddPlane(stray);
    second->SetPreset(stray, 0, 0.1f);
    HostBoreDocument host("CQuilletDoc", std::move(failing.train));
    CMVFileModel hostFile;
    std::unique_ptr<CMVConverter> toDevice = CreateByName<CMVConverter>("CConvPC2TolvaneHollin");
    ASSERT_NE(toDevice, nullptr);
    EXPECT_EQ(toDevice->Convert(&host, &hostFile, device.get(), &m_host.File(device.get()),
                                nullptr, nullptr),
              E_FAIL);

    ASSERT_EQ(device->OnSaveDocument(saved.toStdWString().c_str()), TRUE);
    auto returned = std::make_unique<CBHOverhaul>();
    ASSERT_TRUE(returned->Load(saved));
    EXPECT_EQ(ComparableBoreJobListing(DeviceBoreJobListing(*returned)).join(u'\n').toStdString(),
              ComparableBoreJobListing(DeviceBoreJobListing(*sent)).join(u'\n').toStdString());
}

// The storage names a bore file like any other: the user hierarchy, the job
// strings from the document's properties (an empty one left out), the file's
// own name and its extension, free on the instrument.
TEST_F(HollinEndToEndTest, ABoreFileIsWrittenUnderItsJobStrings)
{
    const QString source = Path("source.bore");
    std::unique_ptr<CBHOverhaul> job = TolvaneBoreJob();
    Describe(job->GetFileHeader());
    ASSERT_TRUE(job->Save(source));
    std::unique_ptr<CDocument> document = OpenedBoreDocument(source);
    ASSERT_NE(document, nullptr);
    const CMVProperties& properties = m_host.File(document.get()).GetProperties();

    const QString folder =
        m_bus.Add(usbVendor, usbProduct, {}, {.userHierarchyLevel = true}).GetSettings().folder;
    std::unique_ptr<CMVStorageDevice> storage = TolvaneModule::Connected(L"port=USB");
    ASSERT_NE(storage, nullptr);
    const std::wstring written[] = {L"U1#%Works#%Hall 2#%Line 1#%Stern bores.bore",
                                    L"U1#%Works#%Hall 2#%Line 1#%Stern bores (1).bore"};
    for (const std::wstring& name : written)
    {
        CMVMetaValueList metas;
        // The host offers the file's own name; the storage composes the rest.
        CMVMetaValueList::GetMetaValue(metas, L"fileName")
            ->SetText(properties.GetStringProperty(L"name", L"missing") + L".bore", -1);
        CMVMetaValueList::GetMetaValue(metas, L"userHierarchy")->SetText(L"U1", -1);
        for (const wchar_t* key : {L"company", L"plant", L"area", L"train"})
            CMVMetaValueList::GetMetaValue(metas, key)
                ->SetText(properties.GetStringProperty(key, L"missing"), -1);
        const CMVStorageItem* created = nullptr;
        ASSERT_EQ(storage->Item_Create(nullptr, source.toStdWString(), metas, &created), S_OK);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(storage->GetMetaText(created, L"fileName"), name);
    }
    // What the instrument holds is the file as it was.
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(SimulatedBus::Read(folder),
              (SimulatedBus::Files{{QString::fromStdWString(written[0]), bytes},
                                   {QString::fromStdWString(written[1]), bytes}}));
}
