#include "CBMachine.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "CDocument.h"
#include "CILanguage.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CreateByName.h"
#include "DocumentHost.h"
#include "HexBytes.h"
#include "TolvaneModule.h"
#include "TolvaneSettingsTest.h"

#include <QDir>
#include <QtEndian>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <initializer_list>

namespace
{
// The measurement-file header as the format gives it: magic, kind 1, code
// page 151, the time field, then the nine main strings and the seven user
// strings, each a count byte and its UTF-8 bytes, 0 for none.
QByteArray HeaderBytes(std::initializer_list<const char*> strings)
{
    HexBytes header;
    header.le32(0x14101970).u8(1).u8(151).le32(0);
    int count = 0;
    for (const char* text : strings)
    {
        const QByteArray bytes(text ? text : "");
        header.u8(unsigned(bytes.size())).raw(bytes);
        ++count;
    }
    return header.raw(QByteArray(16 - count, 0));
}

// The source files, written with the test program's own copy of the model.
const QByteArray trainHeader =
    HeaderBytes({"Old", nullptr, "Works", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, "Line 3"});
const QByteArray tableHeader =
    HeaderBytes({"Pumps", nullptr, nullptr, nullptr, nullptr, nullptr, "Site rules"});

// A motor and a pump on feet, no measurement; the header names the file.
bool WriteTrain(const QString& path)
{
    CBTrain train;
    for (const char* name : {"Motor", "Pump"})
    {
        CBMachine* machine = train.AddMachineWithFeetAt(train.GetElementCount());
        if (!machine || !machine->SetName(QString::fromLatin1(name), true))
            return false;
    }
    train.GetFileHeader().SetName(QStringLiteral("Old"));
    train.GetFileHeader().SetCompany(QStringLiteral("Works"));
    train.GetFileHeader().SetUser3(QStringLiteral("Line 3"));
    return train.Save(path);
}

bool WriteTable(const QString& path)
{
    CBToleranceTable table;
    table.SetName(QStringLiteral("Pumps"));
    table.SetRows({{1000, 0.002, 0.25, 0.001, 0.125}, {3000, 0.0005, 0.0625, 0.00025, 0.03125}});
    table.GetFileHeader().SetName(QStringLiteral("Pumps"));
    table.GetFileHeader().SetComment(QStringLiteral("Site rules"));
    return table.Save(path);
}

// Whether the file holds a train without machines and without a name.
bool IsEmptyTrain(const QString& path)
{
    CBTrain train;
    return train.Load(path) && train.GetElementCount() == 0 &&
           train.GetFileHeader().GetHeader().name.isEmpty();
}

// Whether the file holds what a new table holds: the built-in rows, and
// neither the name nor the comment of the table opened before. Fields, not
// bytes: a new table's key and time come from the clock, its name from the
// translator of the moment.
bool IsEmptyTable(const QString& path)
{
    CBToleranceTable saved;
    CBToleranceTable fresh;
    if (!saved.Load(path) || saved.GetRowCount() != fresh.GetRowCount())
        return false;
    for (int i = 0; i < fresh.GetRowCount(); ++i)
    {
        const CBToleranceTable::STableRow& a = saved.GetRows().at(i);
        const CBToleranceTable::STableRow& b = fresh.GetRows().at(i);
        if (a.rpm != b.rpm || a.angle1 != b.angle1 || a.offset1 != b.offset1 ||
            a.angle2 != b.angle2 || a.offset2 != b.offset2)
            return false;
    }
    return saved.GetName() != QStringLiteral("Pumps") && saved.GetComment().isEmpty() &&
           saved.GetFileHeader().GetHeader().name.isEmpty();
}

// The job's modification time, which every save sets to now, blanked. It
// follows the job frame's head (size, class id 314000, version), the job id
// and four names and the creation time.
QByteArray WithoutModificationTime(QByteArray bytes)
{
    const qsizetype job = bytes.indexOf(QByteArray::fromHex("0004ca90")) - 4;
    if (job < 0)
        return bytes;
    const quint32 idBytes = qFromBigEndian<quint32>(bytes.constData() + job + 12);
    return bytes.replace(job + 16 + idBytes + 16 + 8, 8, QByteArray(8, 0));
}

QByteArray AsTheyAre(QByteArray bytes)
{
    return bytes;
}

struct SKind
{
    const char* document;
    bool (*write)(const QString& path);
    bool (*isEmpty)(const QString& path);
    // The bytes that two saves of the same contents share.
    QByteArray (*comparable)(QByteArray bytes);
};

void PrintTo(const SKind& kind, std::ostream* out)
{
    *out << kind.document;
}

const SKind kinds[] = {{"CTolvaneShaftDoc", WriteTrain, IsEmptyTrain, WithoutModificationTime},
                       {"CTolvaneToleranceDoc", WriteTable, IsEmptyTable, AsTheyAre}};

// The host, the module it loaded, and the instrument model of the test
// program itself, which writes and reads the files the documents open
// and save.
class DocumentTest : public TolvaneSettingsTest
{
protected:
    void SetUp() override
    {
        TolvaneSettingsTest::SetUp();
        ASSERT_TRUE(m_module.IsLoaded());
        ASSERT_TRUE(m_dir.isValid());
        CILanguage::SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
    }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static std::wstring Wide(const QString& path) { return path.toStdWString(); }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<CDocument> Create(const char* className)
    {
        return CreateByName<CDocument>(className);
    }

    std::vector<std::wstring>& Calls() { return m_host.registry.calls; }

    // The source file, written, and a document of that class; opened from
    // the source when open is true. Null, with a failure, when a step fails.
    std::unique_ptr<CDocument> Prepare(const char* className, bool (*write)(const QString& path),
                                       bool open)
    {
        std::unique_ptr<CDocument> document = Create(className);
        if (!write(Path("source")) || !document ||
            (open && document->OnOpenDocument(Wide(Path("source")).c_str()) != TRUE))
        {
            ADD_FAILURE() << "the source cannot be written or opened in " << className;
            return nullptr;
        }
        return document;
    }

    DocumentHost m_host;
    TolvaneModule m_module;
    QTemporaryDir m_dir;
};

class DeviceDocumentTest : public DocumentTest, public testing::WithParamInterface<SKind>
{
protected:
    std::unique_ptr<CDocument> Prepare(bool open)
    {
        return DocumentTest::Prepare(GetParam().document, GetParam().write, open);
    }
};

std::string KindName(const testing::TestParamInfo<SKind>& info)
{
    return info.param.document;
}
} // namespace

TEST_P(DeviceDocumentTest, OpensAndSavesTheFileAsItWas)
{
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CDocument> document = Prepare(false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);

    ASSERT_EQ(document->OnOpenDocument(Wide(source).c_str()), TRUE);
    EXPECT_EQ(document->IsModified(), FALSE);
    RecordingFileModel& file = m_host.File(document.get());
    // Opening copies no header string into the host's properties.
    EXPECT_TRUE(file.GetProperties().GetKeys().empty());

    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);
    EXPECT_EQ(Hex(GetParam().comparable(Read(saved))), Hex(GetParam().comparable(Read(source))));
    EXPECT_EQ(file.calls, (std::vector<std::wstring>{L"after open " + Wide(source),
                                                     L"before save " + Wide(saved)}));
    EXPECT_EQ(Calls(),
              (std::vector<std::wstring>{L"opened " + Wide(source), L"saved " + Wide(saved)}));

    document.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}

TEST_P(DeviceDocumentTest, NewDocumentStartsEmpty)
{
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CDocument> document = Prepare(true);
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);

    ASSERT_EQ(document->OnNewDocument(), TRUE);
    EXPECT_EQ(document->IsModified(), FALSE);
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"opened " + Wide(source), L"new "}));
    // Whatever is saved now holds nothing of the file opened before.
    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);
    EXPECT_TRUE(GetParam().isEmpty(saved));
}

TEST_P(DeviceDocumentTest, FileThatCannotBeReadFailsTheOpen)
{
    const QString source = Path("source");
    std::unique_ptr<CDocument> document = Prepare(false);
    ASSERT_NE(document, nullptr);

    // A file that is not there: refused before anything is told.
    EXPECT_EQ(document->OnOpenDocument(Wide(Path("missing")).c_str()), FALSE);
    EXPECT_TRUE(Calls().empty());

    // A file cut short: the registry hears of the failure, and the document
    // stays modified.
    const QString cut = Path("cut");
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Read(source).chopped(9));
    file.close();
    EXPECT_EQ(document->OnOpenDocument(Wide(cut).c_str()), FALSE);
    EXPECT_EQ(document->IsModified(), TRUE);
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"open failed " + Wide(cut)}));
    EXPECT_TRUE(m_host.File(document.get()).calls.empty());
}

TEST_P(DeviceDocumentTest, FailedSaveKeepsTheDocumentModifiedAndTellsNoOne)
{
    const QString source = Path("source");
    std::unique_ptr<CDocument> document = Prepare(true);
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

    for (const QString& target : {Path("missing/saved"), Path("folder")})
    {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(document->OnSaveDocument(Wide(target).c_str()), FALSE);
        EXPECT_EQ(document->IsModified(), TRUE);
    }
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"opened " + Wide(source)}));
    EXPECT_FALSE(QFile::exists(Path("missing/saved")));
    EXPECT_TRUE(QDir(Path("folder")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeviceDocumentTest, testing::ValuesIn(kinds), KindName);

TEST_F(DocumentTest, ShaftFileHeaderTakesTheHostsNonEmptyStrings)
{
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CDocument> document = Prepare("CTolvaneShaftDoc", WriteTrain, true);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Read(source).startsWith(trainHeader));

    CMVProperties& properties = m_host.File(document.get()).GetProperties();
    properties.SetStringProperty(L"name", L"Pump train");
    properties.SetStringProperty(L"company", L"");
    properties.SetStringProperty(L"plant", L"North");
    properties.SetStringProperty(L"comment", L"Relined");
    properties.SetStringProperty(L"user.3", L"");
    properties.SetStringProperty(L"user.5", L"Bay 4");
    // The settings on the PC give no user: the host's stays.
    properties.SetStringProperty(L"user", L"Ann");
    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);

    // Without "timeMeas" the time field is 0, which reads back as no time.
    const QByteArray expected =
        HeaderBytes({"Pump train", "Ann", "Works", "North", nullptr, nullptr, "Relined", nullptr,
                     nullptr, nullptr, "Line 3", nullptr, "Bay 4"});
    const QByteArray bytes = Read(saved);
    EXPECT_EQ(Hex(bytes.left(expected.size())), Hex(expected));
    EXPECT_EQ(Hex(WithoutModificationTime(bytes.mid(expected.size()))),
              Hex(WithoutModificationTime(Read(source).mid(trainHeader.size()))));
    CBTrain train;
    ASSERT_TRUE(train.Load(saved));
    EXPECT_FALSE(train.GetFileHeader().GetHeader().time.isValid());
}

TEST_F(DocumentTest, ToleranceFileHeaderTakesTheHostsNonEmptyStrings)
{
    const QString source = Path("source");
    const QString saved = Path("saved");
    std::unique_ptr<CDocument> document = Prepare("CTolvaneToleranceDoc", WriteTable, true);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Read(source).startsWith(tableHeader));

    CMVProperties& properties = m_host.File(document.get()).GetProperties();
    properties.SetStringProperty(L"comment", L"");
    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);
    EXPECT_EQ(Hex(Read(saved)), Hex(Read(source)));

    properties.SetStringProperty(L"name", L"Fans");
    properties.SetStringProperty(L"user", L"Tech A");
    properties.SetStringProperty(L"plant", L"North");
    properties.SetStringProperty(L"user.8", L"Bay 4");
    ASSERT_EQ(document->OnSaveDocument(Wide(saved).c_str()), TRUE);
    const QByteArray expected =
        HeaderBytes({"Fans", "Tech A", nullptr, "North", nullptr, nullptr, "Site rules", nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Bay 4"});
    EXPECT_EQ(Hex(Read(saved)), Hex(expected + Read(source).mid(tableHeader.size())));
}

TEST_F(DocumentTest, FirstShaftDocumentsSettingsModelServesTheLaterOnes)
{
    const QString source = Path("source");
    ASSERT_TRUE(WriteTrain(source));
    std::unique_ptr<CDocument> first = Create("CTolvaneShaftDoc");
    // Its own model is refused and deleted; the first one's serves it.
    std::unique_ptr<CDocument> second = Create("CTolvaneShaftDoc");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first.reset();
    // The model stays when the document that installed it is gone: the
    // machines and feet of the file are within its limits.
    EXPECT_EQ(second->OnOpenDocument(Wide(source).c_str()), TRUE);
    second.reset();
    std::unique_ptr<CDocument> third = Create("CTolvaneShaftDoc");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->OnOpenDocument(Wide(source).c_str()), TRUE);
    EXPECT_EQ(m_module.CanUnloadNow(), FALSE);
    third.reset();
    EXPECT_EQ(m_module.CanUnloadNow(), TRUE);
}

TEST_F(DocumentTest, SuccessfulOpenIsTracedAtInfoLevel)
{
    const QString source = Path("source");
    std::unique_ptr<CDocument> document = Prepare("CTolvaneToleranceDoc", WriteTable, false);
    ASSERT_NE(document, nullptr);
    std::wstring trace;
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    Diagnostics::CSwitchRegistry::SetLevel(L"CTolvaneToleranceDoc", 3);
    const BOOL opened = document->OnOpenDocument(Wide(source).c_str());
    Diagnostics::CSwitchRegistry::Clear();
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    EXPECT_EQ(opened, TRUE);
    const std::wstring line =
        L": Info: CTolvaneToleranceDoc: File \"" + Wide(source) + L"\" opened succesfully.\n";
    EXPECT_TRUE(trace.ends_with(line)) << QString::fromStdWString(trace).toStdString();
}

namespace
{
// The trace lines a document operation writes with its switch at level.
std::wstring Traced(const wchar_t* switchName, int level, const std::function<void()>& operation)
{
    std::wstring trace;
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    Diagnostics::CSwitchRegistry::SetLevel(switchName, level);
    operation();
    Diagnostics::CSwitchRegistry::Clear();
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    return trace;
}
} // namespace

// Opening a file over unsaved changes warns from level 2 on.
TEST_F(DocumentTest, OpeningOverUnsavedChangesIsTracedAsAWarning)
{
    const QString source = Path("source");
    std::unique_ptr<CDocument> document = Prepare("CTolvaneShaftDoc", WriteTrain, true);
    ASSERT_NE(document, nullptr);
    const std::wstring line =
        L": Warning: CTolvaneShaftDoc: OnOpenDocument replaces an unsaved document.\n";
    for (const int level : {1, 2})
    {
        SCOPED_TRACE(level);
        document->SetModifiedFlag(TRUE);
        BOOL opened = FALSE;
        const std::wstring trace = Traced(L"CTolvaneShaftDoc", level, [&]
                                          { opened = document->OnOpenDocument(Wide(source).c_str()); });
        EXPECT_EQ(opened, TRUE);
        EXPECT_EQ(trace.find(line) != std::wstring::npos, level == 2)
            << QString::fromStdWString(trace).toStdString();
    }
}

// An exception while saving answers FALSE, writes nothing, and is traced as
// an error from level 1 on.
TEST_F(DocumentTest, AnExceptionWhileSavingIsTracedAsAnError)
{
    const QString saved = Path("saved");
    std::unique_ptr<CDocument> document = Prepare("CTolvaneShaftDoc", WriteTrain, true);
    ASSERT_NE(document, nullptr);
    m_host.File(document.get()).throwBeforeSave = true;
    const std::wstring line =
        L": Error: CTolvaneShaftDoc: EXCEPTION: While saving file \"" + Wide(saved) + L"\".\n";
    for (const int level : {0, 1})
    {
        SCOPED_TRACE(level);
        BOOL result = TRUE;
        const std::wstring trace = Traced(L"CTolvaneShaftDoc", level, [&]
                                          { result = document->OnSaveDocument(Wide(saved).c_str()); });
        EXPECT_EQ(result, FALSE);
        EXPECT_EQ(trace.ends_with(line), level == 1) << QString::fromStdWString(trace).toStdString();
    }
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"opened " + Wide(Path("source"))}));
}

TEST(DeviceDocumentModuleTest, ModuleUnloadsOnceItsDocumentsAreGone)
{
    const QByteArray path = TEST_MODULE_DIR "/MVDevTolvane.so";
    const auto isLoaded = [&path] {
        void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    DocumentHost host;
    {
        TolvaneModule module;
        ASSERT_TRUE(module.IsLoaded());
        std::unique_ptr<CDocument> shaft = CreateByName<CDocument>("CTolvaneShaftDoc");
        std::unique_ptr<CDocument> table = CreateByName<CDocument>("CTolvaneToleranceDoc");
        ASSERT_NE(shaft, nullptr);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(shaft->OnNewDocument(), TRUE);
        shaft.reset();
        EXPECT_EQ(module.CanUnloadNow(), FALSE);
        table.reset();
        EXPECT_EQ(module.CanUnloadNow(), TRUE);
    }
    EXPECT_FALSE(isLoaded());
}
