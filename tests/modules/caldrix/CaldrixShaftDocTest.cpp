// The Caldrix shaft document as the host drives it: created by name from the
// loaded module, opening and saving files that the test program writes and
// reads with its own copy of the model.
#include "CAxoBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CBCoupling.h"
#include "CBMachine.h"
#include "CBTrain.h"
#include "CDocument.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CreateByName.h"
#include "DeviceModule.h"
#include "DocumentHost.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// 2024-03-12 09:41 on the instrument's clock.
constexpr quint32 measured = 1710236460;

// When the coupling's move was measured, a day before.
const QDateTime moved(QDate(2024, 3, 11), QTime(16, 5, 20), Qt::UTC);

// The header's time field: after the magic, the kind and the code page, the
// local wall clock's seconds, 0 for none.
constexpr int timeField = 6;

// A motor and a pump on feet with a move on their coupling: a file that
// loads only under the shaft settings (without a model a coupling holds no
// measurement), measured at `moved`. Saving stamps the header with that
// time; the time field is then set to the one given.
bool WriteTrain(const QString& path, quint32 time)
{
    CBTrain train;
    for (const char* name : {"Motor", "Pump"})
    {
        CBMachine* machine = train.AddMachineWithFeetAt(train.GetElementCount());
        if (!machine || !machine->SetName(QString::fromLatin1(name), true))
            return false;
    }
    auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(1));
    CBBaseMeasurement* move =
        coupling ? coupling->AddMeasurement(CBCoupling::MeasurementMove, false) : nullptr;
    if (!move || !move->SetTime(moved))
        return false;
    CBQuorvaneAxoFile& header = train.GetFileHeader();
    header.SetName(QStringLiteral("Old"));
    header.SetCompany(QStringLiteral("Works"));
    header.SetComment(QStringLiteral("Note"));
    header.SetUser3(QStringLiteral("Line 3"));
    if (!train.Save(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    qToLittleEndian(time, bytes.data() + timeField);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// The trace lines an operation writes with the switch at that level.
std::wstring Traced(int level, const std::function<void()>& operation)
{
    std::wstring trace;
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    Diagnostics::CSwitchRegistry::SetLevel(L"CCaldrixShaftDoc", level);
    operation();
    Diagnostics::CSwitchRegistry::Clear();
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    return trace;
}

class CaldrixShaftDocTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_module.IsLoaded());
        ASSERT_TRUE(m_dir.isValid());
        // The test program's own model writes and reads under the shaft
        // settings, as the instrument does.
        CBBusinessSettings::GetInstance()->ResetModel();
        ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel));
    }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static std::wstring Wide(const QString& path) { return path.toStdWString(); }

    // A Caldrix shaft document that opened a train of that time.
    std::unique_ptr<CDocument> Opened(quint32 time)
    {
        std::unique_ptr<CDocument> document = CreateByName<CDocument>("CCaldrixShaftDoc");
        if (!document || !WriteTrain(Path("source"), time) ||
            document->OnOpenDocument(Wide(Path("source")).c_str()) != TRUE)
        {
            ADD_FAILURE() << "the source cannot be written or opened";
            return nullptr;
        }
        return document;
    }

    static CBQuorvaneAxoFile::SHeader SavedHeader(const QString& path)
    {
        CBTrain train;
        EXPECT_TRUE(train.Load(path));
        return train.GetFileHeader().GetHeader();
    }

    DocumentHost m_host;
    DeviceModule m_module{CALDRIX_MODULE};
    QTemporaryDir m_dir;
};
} // namespace

// The whole header becomes the host file's properties, empty strings too;
// a header without a time gives no "timeMeas".
TEST_F(CaldrixShaftDocTest, OpeningCopiesTheHeaderIntoTheProperties)
{
    // Both documents stay alive: the host records file models by document
    // address, which a freed document's successor could take over.
    std::vector<std::unique_ptr<CDocument>> documents;
    for (const quint32 time : {measured, 0u})
    {
        SCOPED_TRACE(time);
        const std::unique_ptr<CDocument>& document = documents.emplace_back(Opened(time));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->IsModified(), FALSE);
        // The instant as the test program's own model reads it.
        const QDateTime instant = SavedHeader(Path("source")).time;
        ASSERT_EQ(instant.isValid(), time != 0);
        const CMVProperties& properties = m_host.File(document.get()).GetProperties();
        EXPECT_EQ(properties.GetStringProperty(L"name", L"-"), L"Old");
        EXPECT_EQ(properties.GetStringProperty(L"company", L"-"), L"Works");
        EXPECT_EQ(properties.GetStringProperty(L"comment", L"-"), L"Note");
        EXPECT_EQ(properties.GetStringProperty(L"user.3", L"-"), L"Line 3");
        EXPECT_EQ(properties.GetStringProperty(L"plant", L"-"), L"");
        EXPECT_EQ(properties.GetStringProperty(L"user.8", L"-"), L"");
        EXPECT_EQ(properties.GetLongProperty(L"timeMeas", -1, 10),
                  time != 0 ? instant.toSecsSinceEpoch() : -1);
        EXPECT_EQ(m_host.File(document.get()).calls,
                  (std::vector<std::wstring>{L"after open " + Wide(Path("source"))}));
    }
    EXPECT_EQ(m_host.registry.calls,
              (std::vector<std::wstring>(2, L"opened " + Wide(Path("source")))));
}

// Every property is written back: an empty one clears its header string.
// A saved shaft file carries its last measurement's time, as the
// instrument's writer stamps it, also when the host file has no "timeMeas".
TEST_F(CaldrixShaftDocTest, SavingWritesEveryPropertyAndTheLastMeasurementsTime)
{
    std::unique_ptr<CDocument> document = Opened(0);
    ASSERT_NE(document, nullptr);
    CMVProperties& properties = m_host.File(document.get()).GetProperties();
    ASSERT_FALSE(properties.HasKey(L"timeMeas"));
    properties.SetStringProperty(L"comment", L"");
    properties.SetStringProperty(L"plant", L"North");
    properties.SetStringProperty(L"user.8", L"eight");
    const QString saved = Path("saved");
    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);
    EXPECT_EQ(document->IsModified(), FALSE);
    EXPECT_EQ(m_host.registry.calls.back(), L"saved " + Wide(saved));

    const CBQuorvaneAxoFile::SHeader header = SavedHeader(saved);
    EXPECT_EQ(header.time, moved);
    EXPECT_EQ(header.name, QStringLiteral("Old"));
    EXPECT_TRUE(header.comment.isEmpty());
    EXPECT_EQ(header.plant, QStringLiteral("North"));
    CBTrain train;
    ASSERT_TRUE(train.Load(saved));
    EXPECT_EQ(train.GetFileHeader().GetUserStrings().user8, QStringLiteral("eight"));
    EXPECT_EQ(train.GetElementCount(), 3) << "the train itself as it was";
}

// A file that cannot be read: FALSE, the registry told of the failure, the
// document left modified.
TEST_F(CaldrixShaftDocTest, AFileThatCannotBeReadFailsTheOpen)
{
    const QString source = Path("source");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shaft file");
    file.close();
    std::unique_ptr<CDocument> document = CreateByName<CDocument>("CCaldrixShaftDoc");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->OnOpenDocument(Wide(source).c_str()), FALSE);
    EXPECT_EQ(document->IsModified(), TRUE);
    EXPECT_EQ(m_host.registry.calls, (std::vector<std::wstring>{L"open failed " + Wide(source)}));
    EXPECT_TRUE(m_host.File(document.get()).calls.empty());
}

// A save that cannot be written, or whose host throws while preparing it,
// answers FALSE, keeps the document modified and tells the registry
// nothing; the exception is traced as an Error from level 1.
TEST_F(CaldrixShaftDocTest, AFailedSaveAnswersFalse)
{
    std::unique_ptr<CDocument> document = Opened(measured);
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);
    const QString unwritable = Path("missing/saved");
    EXPECT_EQ(document->OnSaveDocument(Wide(unwritable).c_str()), FALSE);

    const QString saved = Path("saved");
    m_host.File(document.get()).throwBeforeSave = true;
    const std::wstring line =
        L": Error: CCaldrixShaftDoc: EXCEPTION: While saving file \"" + Wide(saved) + L"\".\n";
    for (const int level : {0, 1})
    {
        SCOPED_TRACE(level);
        BOOL result = TRUE;
        const std::wstring trace =
            Traced(level, [&] { result = document->OnSaveDocument(Wide(saved).c_str()); });
        EXPECT_EQ(result, FALSE);
        EXPECT_EQ(trace.ends_with(line), level == 1) << QString::fromStdWString(trace).toStdString();
    }
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_EQ(document->IsModified(), TRUE);
    EXPECT_EQ(m_host.registry.calls,
              (std::vector<std::wstring>{L"opened " + Wide(Path("source"))}));
}

// A document used again starts empty: nothing of the file it held reaches
// the next save.
TEST_F(CaldrixShaftDocTest, ANewDocumentStartsEmpty)
{
    std::unique_ptr<CDocument> document = Opened(measured);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->OnNewDocument(), TRUE);
    EXPECT_EQ(document->IsModified(), FALSE);
    EXPECT_EQ(m_host.registry.calls.back(), L"new ");
    const QString saved = Path("saved");
    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);
    CBTrain train;
    ASSERT_TRUE(train.Load(saved));
    EXPECT_EQ(train.GetElementCount(), 0);
}

// Every emptying removes the installed model, and every open installs the
// shaft model anew: a document opened, emptied and opened again (and a
// second one beside it) still reads measurements, which need the model.
TEST_F(CaldrixShaftDocTest, EachOpenInstallsTheShaftModelAfterEmptying)
{
    std::unique_ptr<CDocument> first = Opened(measured);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<CDocument> second = Opened(measured);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->OnNewDocument(), TRUE);
    first->DeleteContents();
    ASSERT_EQ(second->OnOpenDocument(Wide(Path("source")).c_str()), TRUE);
    second.reset();
    EXPECT_EQ(first->OnOpenDocument(Wide(Path("source")).c_str()), TRUE);
    ASSERT_EQ(first->OnSaveDocument(Wide(Path("saved")).c_str()), TRUE);
    CBTrain train;
    ASSERT_TRUE(train.Load(Path("saved")));
    auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(1));
    ASSERT_NE(coupling, nullptr);
    EXPECT_EQ(coupling->GetMeasurementCount(), 1);
}

// Each module has its own settings: a Tolvane and a Caldrix shaft document
// open at once both read and write measurements while the Caldrix one is
// emptied and opened again, and the settings of this program stay as they
// were.
TEST_F(CaldrixShaftDocTest, TolvaneAndCaldrixDocumentsKeepSeparateSettings)
{
    DeviceModule tolvane(TOLVANE_MODULE);
    ASSERT_TRUE(tolvane.IsLoaded());
    CBBusinessSettingsModel* own = CBBusinessSettings::GetInstance()->GetModel();
    std::unique_ptr<CDocument> caldrix = Opened(measured);
    ASSERT_NE(caldrix, nullptr);
    std::unique_ptr<CDocument> tolvaneDocument = CreateByName<CDocument>("CTolvaneShaftDoc");
    ASSERT_NE(tolvaneDocument, nullptr);
    const std::wstring source = Wide(Path("source"));
    ASSERT_EQ(tolvaneDocument->OnOpenDocument(source.c_str()), TRUE);
    caldrix->DeleteContents();
    EXPECT_EQ(CBBusinessSettings::GetInstance()->GetModel(), own);
    for (CDocument* document : {tolvaneDocument.get(), caldrix.get()})
    {
        ASSERT_EQ(document->OnOpenDocument(source.c_str()), TRUE);
        const QString saved = Path("saved");
        ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);
        CBTrain train;
        ASSERT_TRUE(train.Load(saved));
        auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(1));
        ASSERT_NE(coupling, nullptr);
        EXPECT_EQ(coupling->GetMeasurementCount(), 1);
    }
    tolvaneDocument.reset();
    EXPECT_EQ(tolvane.CanUnloadNow(), TRUE);
}

// Each document and converter holds a module lock while it lives; creating
// one leaves the module's settings alone.
TEST_F(CaldrixShaftDocTest, DocumentsAndConvertersLockTheModule)
{
    std::unique_ptr<CDocument> document = CreateByName<CDocument>("CCaldrixShaftDoc");
    std::unique_ptr<CObject> toHost = CreateByName<CObject>("CConvCaldrix2PCShaft");
    std::unique_ptr<CObject> toDevice = CreateByName<CObject>("CConvPC2CaldrixShaft");
    ASSERT_NE(document, nullptr);
    ASSERT_NE(toHost, nullptr);
    ASSERT_NE(toDevice, nullptr);
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
    document.reset();
    toHost.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
    toDevice.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}
