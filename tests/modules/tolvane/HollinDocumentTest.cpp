// The bore / centerline document and the two bore converters, created by
// name from the loaded module as the host creates them.
#include "CAxoBusinessSettingsModel.h"
#include "CAxoErrorListLog.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CBTrain.h"
#include "CMVConverter.h"
#include "CWaitCursor.h"
#include "CreateByName.h"
#include "DocumentHost.h"
#include "FullBoreJob.h"
#include "HexBytes.h"
#include "HollinHostTrain.h"
#include "HostBoreDocument.h"
#include "HostTrainFixture.h"
#include "TolvaneModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using Setter = void (CBQuorvaneAxoFile::*)(const QString&);

// A job of that many bores, each with its plane, and no measurement.
std::unique_ptr<CBHOverhaul> Job(int bores)
{
    // The unique_ptr owns the job, so the caller decides how long it lives.
    auto job = std::make_unique<CBHOverhaul>(static_cast<QObject*>(nullptr), nullptr);
    for (int i = 0; i < bores; ++i)
        job->GetStructure().AddElement(0, 100.0 + 300 * i, QString());
    return job;
}

// Adds a host, the loaded module, a scratch folder and the two file models the converters take.
// The error log is reset on both sides of each test, so lists shown in one test never reach the
// next.
class HollinDocumentTest : public HollinConversionTest
{
protected:
    void SetUp() override
    {
        HollinConversionTest::SetUp();
        // Every document and converter below is created by name from this module, so nothing can
        // run without it.
        ASSERT_TRUE(m_module.IsLoaded());
        ASSERT_TRUE(m_dir.isValid());
        CAxoErrorListLog::GetInstance().Reset();
    }
    void TearDown() override
    {
        CAxoErrorListLog::GetInstance().Reset();
        HollinConversionTest::TearDown();
    }

    // Files live under the temporary folder and go away with it.
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static std::wstring Wide(const QString& path) { return path.toStdWString(); }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so a comparison fails instead of
        // the test stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // With isNew false the document is neither newed nor opened, which the tests use as the
    // document without a job.
    std::unique_ptr<CDocument> BoreDocument(bool isNew)
    {
        std::unique_ptr<CDocument> document = CreateByName<CDocument>("CTolvaneHollinDoc");
        EXPECT_NE(document, nullptr);
        if (document && isNew)
        {
            // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT.
            // The test goes on and the caller checks the pointer.
            EXPECT_EQ(document->OnNewDocument(), TRUE);
        }
        return document;
    }

    // The job the document saves, read back; null when it cannot save or
    // the file cannot be read.
    std::unique_ptr<CBHOverhaul> Saved(CDocument& document)
    {
        const QString saved = Path("saved");
        auto job = std::make_unique<CBHOverhaul>(static_cast<QObject*>(nullptr), nullptr);
        // The load is tried only when the save reports TRUE. Every call writes to the same "saved"
        // path, so each read sees the latest save.
        if (document.OnSaveDocument(Wide(saved).c_str()) != TRUE || !job->Load(saved))
            return nullptr;
        return job;
    }

    // The bores of the job the document saves; -1 when there is none.
    int SavedBores(CDocument& document)
    {
        std::unique_ptr<CBHOverhaul> job = Saved(document);
        // A new document saves an empty job and gives 0, which tells it apart from the -1 of no
        // job.
        return job ? job->GetStructure().GetElementCount() : -1;
    }

    HRESULT Convert(const char* converter, CObject* source, CObject* target)
    {
        std::unique_ptr<CMVConverter> engine = CreateByName<CMVConverter>(converter);
        EXPECT_NE(engine, nullptr) << converter;
        // S_FALSE is neither of the S_OK, E_FAIL or E_ABORT the rows expect, so a converter that
        // cannot be created also fails the row's result check.
        return engine ? engine->Convert(source, &m_sourceFile, target, &m_targetFile, nullptr,
                                        nullptr)
                      : S_FALSE;
    }

    // The host's registry records one entry per notice, such as "new " or "saved " followed by the
    // path.
    std::vector<std::wstring>& Calls() { return m_host.registry.calls; }

    // Declared before the module, so it is constructed before the module and destroyed after it.
    DocumentHost m_host;
    TolvaneModule m_module;
    QTemporaryDir m_dir;
    CMVFileModel m_sourceFile;
    CMVFileModel m_targetFile;
};

std::unique_ptr<HostBoreDocument> HostDocument(const char* className)
{
    // The train is moved out of a temporary SHollinHostTrain, so each call gets a fresh one.
    return std::make_unique<HostBoreDocument>(className, std::move(SHollinHostTrain().train));
}
} // namespace

TEST_F(HollinDocumentTest, HoldsAJobOnlyOnceNewOrOpened)
{
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CDocument> document = BoreDocument(false);
    ASSERT_NE(document, nullptr);
    // Before new or open the document holds no job, so the save fails and writes no file.
    EXPECT_EQ(document->OnSaveDocument(Wide(saved).c_str()), FALSE);
    EXPECT_FALSE(QFile::exists(saved));

    ASSERT_EQ(document->OnNewDocument(), TRUE);
    EXPECT_EQ(document->IsModified(), FALSE);
    // A new document holds an empty job that saves with zero bores.
    EXPECT_EQ(SavedBores(*document), 0);

    ASSERT_TRUE(Job(3)->Save(source));
    ASSERT_EQ(document->OnOpenDocument(Wide(source).c_str()), TRUE);
    EXPECT_EQ(document->IsModified(), FALSE);
    EXPECT_EQ(SavedBores(*document), 3);
    // The registry keeps the whole order: the new with an empty path, the save inside SavedBores,
    // the open, then the second save.
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"new ", L"saved " + Wide(saved),
                                                   L"opened " + Wide(source),
                                                   L"saved " + Wide(saved)}));
    // The document's file model hears only about saves and opens, before each save and after the
    // open, and nothing about the new.
    EXPECT_EQ(m_host.File(document.get()).calls,
              (std::vector<std::wstring>{L"before save " + Wide(saved),
                                         L"after open " + Wide(source),
                                         L"before save " + Wide(saved)}));
    // A live document keeps the module from unloading. Once the document is destroyed, the module
    // may unload.
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
    document.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}

TEST_F(HollinDocumentTest, FileThatCannotBeReadLeavesNoJobAndTellsNoOne)
{
    const QString source = Path("source");
    const QString cut = Path("cut");
    ASSERT_TRUE(Job(3)->Save(source));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Dropping the last nine bytes leaves a file that exists but does not load as a job.
    file.write(Read(source).chopped(9));
    file.close();
    std::unique_ptr<CDocument> document = BoreDocument(true);
    ASSERT_NE(document, nullptr);
    // Cleared so that only notices from the failed opens could show below.
    Calls().clear();

    // One path that does not exist and one file that is cut short. Both opens must fail.
    for (const QString& path : {Path("missing"), cut})
    {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(document->OnOpenDocument(Wide(path).c_str()), FALSE);
    }
    // After the failed opens the document reports itself modified, although it was newed just
    // before.
    EXPECT_EQ(document->IsModified(), TRUE);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(m_host.File(document.get()).calls.empty());
    // The job of the new document went with the failed open.
    EXPECT_EQ(SavedBores(*document), -1);
}

TEST_F(HollinDocumentTest, FailedSaveKeepsTheDocumentModifiedAndTellsNoOne)
{
    const QString source = Path("source");
    ASSERT_TRUE(Job(2)->Save(source));
    std::unique_ptr<CDocument> document = BoreDocument(false);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->OnOpenDocument(Wide(source).c_str()), TRUE);
    // Set by hand so the loop can check that a failed save leaves the flag standing.
    document->SetModifiedFlag(TRUE);
    // A folder that sits where the second target path points.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

    // The first target's parent folder does not exist, and the second target is a folder, so
    // neither can be written as a file.
    for (const QString& target : {Path("missing/saved"), Path("folder")})
    {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(document->OnSaveDocument(Wide(target).c_str()), FALSE);
        EXPECT_EQ(document->IsModified(), TRUE);
    }
    // Only the open reaches the registry; neither failed save is reported.
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"opened " + Wide(source)}));
    // The failed save left nothing inside the folder.
    EXPECT_TRUE(QDir(Path("folder")).isEmpty());
}

namespace
{
// A display that keeps how many wait cursors show now, and how many ever did.
struct SCursorRecorder
{
    // The number of cursors showing right now. It goes back to zero only when every Show is
    // matched by a Restore.
    static inline int showing = 0;
    // The number of times Show was called, never decreased.
    static inline int shown = 0;

    static bool Show()
    {
        ++showing;
        ++shown;
        // Reports to the caller that the cursor was shown.
        return true;
    }
    static void Restore() { --showing; }
};

// The two functions that CWaitCursor is given in place of the real display.
constexpr CWaitCursor::SDisplay cursorRecorder{&SCursorRecorder::Show, &SCursorRecorder::Restore};
} // namespace

// The save shows the application's wait cursor and takes it back on every
// way out: a save without a job, a failed save and a good one.
TEST_F(HollinDocumentTest, SavingShowsTheWaitCursorAndTakesItBack)
{
    const QString source = Path("source");
    ASSERT_TRUE(Job(2)->Save(source));
    // The previous display is kept so it can be put back after the rows.
    const CWaitCursor::SDisplay* previous = CWaitCursor::SetDisplay(&cursorRecorder);
    std::unique_ptr<CDocument> empty = BoreDocument(false);
    std::unique_ptr<CDocument> opened = BoreDocument(false);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->OnOpenDocument(Wide(source).c_str()), TRUE);
    // The same opened document serves both the failed and the good save. The "no job" row uses the
    // document that was never opened.
    const struct
    {
        const char* name;
        CDocument* document;
        QString path;
        BOOL saved;
    } rows[] = {
        {"no job", empty.get(), Path("none"), FALSE},
        {"failed save", opened.get(), Path("missing/saved"), FALSE},
        {"good save", opened.get(), Path("saved"), TRUE},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The counters are reset per row so each row counts only its own save.
        SCursorRecorder::showing = 0;
        SCursorRecorder::shown = 0;
        EXPECT_EQ(row.document->OnSaveDocument(Wide(row.path).c_str()), row.saved);
        // Exactly one cursor was shown during the save, and showing is back to zero, so the
        // restore ran on this way out as well.
        EXPECT_EQ(SCursorRecorder::shown, 1);
        EXPECT_EQ(SCursorRecorder::showing, 0);
    }
    CWaitCursor::SetDisplay(previous);
}

// Every header string crosses into its property when the file opens, empty
// ones too, and every property back into its field when it saves, empty ones
// as empty fields. The ninth string has no property and stays.
TEST_F(HollinDocumentTest, EveryHeaderStringCrossesBothWays)
{
    const struct
    {
        // Only the ninth string has no key, so it is never looked up or set as a property.
        const wchar_t* key; // null: no property
        Setter setter;
        const char* opened; // null: not set in the source
        const char* saved;
    } rows[] = {
        {L"name", &CBQuorvaneAxoFile::SetName, "Bores", "Stern bores"},
        {L"user", &CBQuorvaneAxoFile::SetUser, nullptr, "Ann"},
        {L"company", &CBQuorvaneAxoFile::SetCompany, "Works", ""},
        {L"plant", &CBQuorvaneAxoFile::SetPlant, nullptr, ""},
        {L"area", &CBQuorvaneAxoFile::SetArea, "Hall 2", "Hall 2"},
        {L"train", &CBQuorvaneAxoFile::SetTrain, nullptr, "Line"},
        {L"comment", &CBQuorvaneAxoFile::SetComment, "Relined", ""},
        {L"url", &CBQuorvaneAxoFile::SetUrl, "http://h/x", "http://h/y"},
        {nullptr, &CBQuorvaneAxoFile::SetString9, "nine", "nine"},
        {L"user.2", &CBQuorvaneAxoFile::SetUser2, "two", ""},
        {L"user.3", &CBQuorvaneAxoFile::SetUser3, nullptr, "three"},
        {L"user.4", &CBQuorvaneAxoFile::SetUser4, "four", "four"},
        {L"user.5", &CBQuorvaneAxoFile::SetUser5, nullptr, ""},
        {L"user.6", &CBQuorvaneAxoFile::SetUser6, "six", "Six"},
        {L"user.7", &CBQuorvaneAxoFile::SetUser7, nullptr, ""},
        {L"user.8", &CBQuorvaneAxoFile::SetUser8, "eight", ""},
    };
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CBHOverhaul> job = Job(1);
    for (const auto& row : rows)
    {
        // Rows with no opened value are left unset in the header before the save.
        if (row.opened)
            (job->GetFileHeader().*row.setter)(QString::fromUtf8(row.opened));
    }
    ASSERT_TRUE(job->Save(source));
    std::unique_ptr<CDocument> document = BoreDocument(false);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->OnOpenDocument(Wide(source).c_str()), TRUE);

    CMVProperties& properties = m_host.File(document.get()).GetProperties();
    HexBytes strings;
    for (const auto& row : rows)
    {
        // Builds the expected strings block in row order. Each row adds its length through u8,
        // then its raw bytes: the saved value where there is a key, the source value for the ninth
        // string. For example, "Hall 2" adds u8(6) and its six bytes.
        const QByteArray text(row.key ? row.saved : row.opened);
        strings.u8(unsigned(text.size())).raw(text);
        if (!row.key)
            continue;
        SCOPED_TRACE(QString::fromWCharArray(row.key).toStdString());
        // An unset header string arrives as an empty property rather than a missing one, so
        // "missing" must never come back.
        EXPECT_EQ(properties.GetStringProperty(row.key, L"missing"),
                  QString::fromUtf8(row.opened ? row.opened : "").toStdWString());
        // Each property is then overwritten with the row's saved value, "" included, before the
        // document saves.
        properties.SetStringProperty(row.key, QString::fromUtf8(row.saved).toStdWString());
    }
    // A job without measurements has no time: no "timeMeas" comes from it,
    // and the one the host gives is replaced by none when it saves.
    EXPECT_EQ(properties.GetStringProperty(L"timeMeas", L"missing"), L"missing");
    properties.SetStringProperty(L"timeMeas", L"1600000000");
    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);

    // Magic, kind and code page as the source has them, the time field 0,
    // then the strings.
    const QByteArray expected = Read(source).left(6) + QByteArray(4, 0) + QByteArray(strings);
    // Only the prefix as long as the expected block is compared. Hex makes a mismatch show byte by
    // byte.
    EXPECT_EQ(Hex(Read(saved).left(expected.size())), Hex(expected));
}

TEST_F(HollinDocumentTest, EachConverterServesItsDocumentPairOnly)
{
    const struct
    {
        const char* converter;
        const char* source;
        const char* target;
        HRESULT result;
    } rows[] = {
        {"CConvTolvane2PCHollin", "CTolvaneHollinDoc", "CHollinDoc", S_OK},
        {"CConvTolvane2PCHollin", "CTolvaneHollinDoc", "CQuilletDoc", S_OK},
        {"CConvTolvane2PCHollin", "CTolvaneShaftDoc", "CHollinDoc", E_FAIL},
        {"CConvTolvane2PCHollin", "CTolvaneHollinDoc", "CShaftDoc", E_FAIL},
        {"CConvPC2TolvaneHollin", "CHollinDoc", "CTolvaneHollinDoc", S_OK},
        {"CConvPC2TolvaneHollin", "CQuilletDoc", "CTolvaneHollinDoc", S_OK},
        {"CConvPC2TolvaneHollin", "CShaftDoc", "CTolvaneHollinDoc", E_FAIL},
        {"CConvPC2TolvaneHollin", "CHollinDoc", "CTolvaneShaftDoc", E_FAIL},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.converter) + " " + row.source + " " + row.target);
        // toHost decides which side is the instrument document and which is the host document.
        const bool toHost = std::string(row.converter) == "CConvTolvane2PCHollin";
        std::unique_ptr<CDocument> device =
            CreateByName<CDocument>(toHost ? row.source : row.target);
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->OnNewDocument(), TRUE);
        std::unique_ptr<HostBoreDocument> host = HostDocument(toHost ? row.target : row.source);
        EXPECT_EQ(toHost ? Convert(row.converter, device.get(), host.get())
                         : Convert(row.converter, host.get(), device.get()),
                  row.result);
        // The host document is notified only by a successful conversion into it, never by a
        // conversion out of it.
        EXPECT_EQ(host->notified, toHost && row.result == S_OK ? 1 : 0);
    }
    for (const char* name : {"CConvTolvane2PCHollin", "CConvPC2TolvaneHollin"})
    {
        std::unique_ptr<CMVConverter> converter = CreateByName<CMVConverter>(name);
        ASSERT_NE(converter, nullptr);
        // Both bore converters answer E_NOTIMPL to these two entry points, whatever the arguments.
        EXPECT_EQ(converter->SplitSource(nullptr, nullptr, L"", nullptr, 0), E_NOTIMPL);
        EXPECT_EQ(converter->Reserved7(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    }
}

// A bore document never newed or opened holds no job, and a host document
// may hold no train or one that is not a bore / centerline train: nothing
// converts, and neither side nor the properties are touched.
TEST_F(HollinDocumentTest, MissingJobOrTrainFailsTheConversion)
{
    // A shaft train from the general host fixture, used for the row whose train is not a bore
    // train.
    std::unique_ptr<CAxoTrain> shaftTrain = HostTrainFixture::FullTrain();
    struct
    {
        const char* what;
        bool newDevice;
        // The rows own their trains, so the array is not const and the loop moves each train out.
        std::unique_ptr<CAxoTrain> hostTrain;
        bool toHost;
    } rows[] = {
        {"no job, into the host", false, std::move(SHollinHostTrain().train), true},
        {"no train, into the host", true, nullptr, true},
        {"no job, into the instrument", false, std::move(SHollinHostTrain().train), false},
        {"no train, into the instrument", true, nullptr, false},
        {"a shaft train, into the instrument", true, std::move(shaftTrain), false},
    };
    for (auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::unique_ptr<CDocument> device = BoreDocument(row.newDevice);
        ASSERT_NE(device, nullptr);
        HostBoreDocument host("CHollinDoc", std::move(row.hostTrain));
        // The element count before the conversion, checked afterwards to show the train was not
        // changed.
        const int elements = host.Train() ? host.Train()->GetCount() : 0;
        // This property would reach the target file if the conversion went ahead, so an empty
        // target shows it did not.
        m_sourceFile.GetProperties().SetStringProperty(L"user", L"Ann");
        EXPECT_EQ(row.toHost ? Convert("CConvTolvane2PCHollin", device.get(), &host)
                             : Convert("CConvPC2TolvaneHollin", &host, device.get()),
                  E_FAIL);
        EXPECT_EQ(host.notified, 0);
        EXPECT_EQ(host.Train() ? host.Train()->GetCount() : 0, elements);
        EXPECT_TRUE(m_targetFile.GetProperties().GetKeys().empty());
    }
}

TEST_F(HollinDocumentTest, BoreJobGetsTheBoreSettingsWhileAShaftDocumentIsOpen)
{
    std::unique_ptr<CDocument> shaft = CreateByName<CDocument>("CTolvaneShaftDoc");
    std::unique_ptr<CDocument> bore = BoreDocument(true);
    ASSERT_NE(shaft, nullptr);
    ASSERT_NE(bore, nullptr);
    // The shaft document's operation puts the shaft settings in place.
    ASSERT_EQ(shaft->OnNewDocument(), TRUE);
    SHollinHostTrain hostTrain;
    // Nineteen more bores. The job saved below must hold twenty bores.
    for (int i = 1; i < 20; ++i)
        hostTrain.AddBore();
    HostBoreDocument host("CHollinDoc", std::move(hostTrain.train));
    EXPECT_EQ(Convert("CConvPC2TolvaneHollin", &host, bore.get()), S_OK);
    EXPECT_EQ(SavedBores(*bore), 20);
}

TEST_F(HollinDocumentTest, ShaftConversionKeepsItsSettingsAfterABoreDocumentIsGone)
{
    using namespace HostTrainFixture;
    std::unique_ptr<CDocument> shaft = CreateByName<CDocument>("CTolvaneShaftDoc");
    ASSERT_NE(shaft, nullptr);
    ASSERT_EQ(shaft->OnNewDocument(), TRUE);
    // Its destructor removes the settings model, whoever installed it.
    BoreDocument(true).reset();
    auto train = std::make_unique<CAxoTrain>();
    for (int i = 0; i < 14; ++i)
        train->AddTrainElement(Element(GeneratorD(), i == 0 ? nullptr : CouplingCD(), 100, 100),
                               CAxoSettings::SideRight);
    HostBoreDocument host("CShaftDoc", std::move(train));
    EXPECT_EQ(Convert("CConvPC2TolvaneShaft", &host, shaft.get()), S_OK);

    // The saved train holds every machine (read here under the shaft settings).
    const QString saved = Path("saved");
    ASSERT_EQ(shaft->OnSaveDocument(Wide(saved).c_str()), TRUE);
    // A new business settings model is set before the load, so the train is read under that model.
    CBBusinessSettings::GetInstance()->ResetModel();
    ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel));
    CBTrain saveTrain;
    ASSERT_TRUE(saveTrain.Load(saved));
    // 14 machines and the 13 couplings between them.
    EXPECT_EQ(saveTrain.GetElementCount(), 27);
}

// The host train's findings are shown before anything reaches the
// instrument: errors with OK and Cancel, warnings alone with Yes, No and
// Cancel; only Yes to warnings goes on.
TEST_F(HollinDocumentTest, FindingsAreAnsweredBeforeTheJobIsWritten)
{
    using Build = void (*)(SHollinHostTrain&);
    // A dial-indicator reading, which the instrument does not take, and a
    // laser setup of a type it does not know.
    const Build warning = [](SHollinHostTrain& t)
    { t.AddMeasurement<CAxoHollinDialIndicatorMeasurement>(6); };
    const Build error = [](SHollinHostTrain& t) { t.setup->SetType(3); };
    const Build both = [](SHollinHostTrain& t)
    {
        t.AddMeasurement<CAxoHollinDialIndicatorMeasurement>(6);
        t.setup->SetType(3);
    };
    // The titles are matched by prefix only, through starts_with below.
    const std::wstring errorTitle = L"An error has occured";
    const std::wstring warningTitle = L"A warning message";
    const struct
    {
        const char* what;
        Build build;
        int answer;
        int mode;
        // Refers to the two locals above, which outlive the rows.
        const std::wstring& title;
        HRESULT result;
    } rows[] = {
        {"warning, Yes", warning, 6, 3, warningTitle, S_OK},
        {"warning, No", warning, 7, 3, warningTitle, E_FAIL},
        {"warning, Cancel", warning, 2, 3, warningTitle, E_ABORT},
        {"error, OK", error, 1, 1, errorTitle, E_FAIL},
        {"error, Cancel", error, 2, 1, errorTitle, E_ABORT},
        {"error and warning, OK", both, 1, 1, errorTitle, E_FAIL},
        {"error and warning, Cancel", both, 2, 1, errorTitle, E_ABORT},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Reset per row, so GetShown holds only the list this row's conversion showed.
        CAxoErrorListLog::GetInstance().Reset();
        CAxoErrorListLog::GetInstance().SetResponder(
            [&row](const CAxoErrorListLog::SList&) { return row.answer; });
        // Emptied per row, so "plant" can only come from this row's conversion.
        m_targetFile.GetProperties() = CMVProperties();
        m_sourceFile.GetProperties().SetStringProperty(L"plant", L"North");
        SHollinHostTrain hostTrain;
        row.build(hostTrain);
        HostBoreDocument host("CQuilletDoc", std::move(hostTrain.train));
        std::unique_ptr<CDocument> device = BoreDocument(true);
        ASSERT_NE(device, nullptr);

        EXPECT_EQ(Convert("CConvPC2TolvaneHollin", &host, device.get()), row.result);
        const auto& shown = CAxoErrorListLog::GetInstance().GetShown();
        // One list is shown even when there are both errors and warnings, and it then takes the
        // error title and mode.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].mode, row.mode);
        EXPECT_TRUE(shown[0].title.starts_with(row.title));
        const bool written = row.result == S_OK;
        EXPECT_EQ(m_targetFile.GetProperties().GetStringProperty(L"plant", L"none"),
                  written ? L"North" : L"none");
        // The host train's one laser setup reaches the job only when written.
        std::unique_ptr<CBHOverhaul> job = Saved(*device);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->GetLaserSetupCount(), written ? 1 : 0);
    }
}

// The properties the document took from the file header cross into the
// host file, empty ones too; the host file keeps its own name.
TEST_F(HollinDocumentTest, OpenedFilesPropertiesCrossIntoTheHostButTheName)
{
    const QString source = Path("source");
    std::unique_ptr<CBHOverhaul> job = Job(2);
    job->GetFileHeader().SetName(QStringLiteral("Bores"));
    job->GetFileHeader().SetCompany(QStringLiteral("Works"));
    job->GetFileHeader().SetUser8(QStringLiteral("eight"));
    ASSERT_TRUE(job->Save(source));
    std::unique_ptr<CDocument> device = BoreDocument(false);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->OnOpenDocument(Wide(source).c_str()), TRUE);
    CMVProperties& target = m_targetFile.GetProperties();
    // Set beforehand: "name" must survive the conversion, while "plant" must be overwritten with
    // the empty value from the file.
    target.SetStringProperty(L"name", L"Host name");
    target.SetStringProperty(L"plant", L"kept?");
    std::unique_ptr<HostBoreDocument> host = HostDocument("CQuilletDoc");
    std::unique_ptr<CMVConverter> converter = CreateByName<CMVConverter>("CConvTolvane2PCHollin");
    ASSERT_NE(converter, nullptr);

    // The source here is the device's own host file model, which holds the properties taken at
    // open, and not m_sourceFile.
    EXPECT_EQ(converter->Convert(device.get(), &m_host.File(device.get()), host.get(),
                                 &m_targetFile, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(host->notified, 1);
    const struct
    {
        const wchar_t* key;
        const wchar_t* value;
    } rows[] = {{L"name", L"Host name"}, {L"company", L"Works"}, {L"plant", L""},
                {L"user.8", L"eight"},   {L"user.2", L""},       {L"timeMeas", L"0"}};
    for (const auto& row : rows)
        EXPECT_EQ(target.GetStringProperty(row.key, L"missing"), row.value)
            << QString::fromWCharArray(row.key).toStdString();
}

namespace
{
// A host that keeps no file model for its documents.
class HostWithoutFiles : public DocumentHost
{
public:
    // Every document lookup gets no file model.
    CMVFileModel* GetFileModel(CDocument*) override { return nullptr; }
};
} // namespace

// The host file's properties are part of a bore file: without them the
// document neither opens nor saves, and tells no one.
TEST(HollinDocumentWithoutFilesTest, NeitherOpensNorSaves)
{
    HostWithoutFiles host;
    TolvaneModule module;
    ASSERT_TRUE(module.IsLoaded());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString saved = dir.filePath(QStringLiteral("saved"));
    // This test has no fixture, so the language folder is set here.
    CILanguage::SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
    // A job of no bores still makes a source file that can be opened.
    ASSERT_TRUE(Job(0)->Save(source));
    std::unique_ptr<CDocument> document = CreateByName<CDocument>("CTolvaneHollinDoc");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->OnNewDocument(), TRUE);

    EXPECT_EQ(document->OnSaveDocument(saved.toStdWString().c_str()), FALSE);
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_EQ(document->OnOpenDocument(source.toStdWString().c_str()), FALSE);
    // Only the new reaches the registry; the failed save and open report nothing.
    EXPECT_EQ(host.registry.calls, (std::vector<std::wstring>{L"new "}));
}
