// The Caldrix module's flatness and straightness converter classes as the
// host drives them: created by name from the loaded module, given the host's
// flatness and straightness documents and the module's Ostrel Brevik
// documents, which open and save jobs the test program writes and reads with
// its own copy of the model.
#include "CAxoFlatMeasurement.h"
#include "CAxoFlatTrainElement.h"
#include "CAxoTrain.h"
#include "CBOOmbrelWork.h"
#include "CFlatnessDoc.h"
#include "CMVConverter.h"
#include "CMVFileModel.h"
#include "CMVHostApp.h"
#include "CModuleLibrary.h"
#include "COpenDocument.h"
#include "CRuntimeClass.h"
#include "CStraightnessDoc.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CreateByName.h"
#include "FlatnessTestModel.h"
#include "InstrumentFlatnessJobs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const QString coolingPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall D#%Cooling 7#%P7 cooling pump.shaft");

// A host plane document under the class name the host gives it, whose split
// and reduce answer as told and are recorded.
class FakePlaneDoc : public CHostPlaneDoc
{
public:
    FakePlaneDoc(BOOL split, BOOL reduce)
        : m_named{"CFlatnessDoc", sizeof(FakePlaneDoc), 0xFFFF, nullptr, nullptr, nullptr},
          m_split(split), m_reduce(reduce)
    {
    }
    CRuntimeClass* GetRuntimeClass() const override { return &m_named; }
    BOOL SplitPlane(CAxoFlatPositionPlane* plane, CRestrictionValidator*, DWORD) override
    {
        calls.push_back(plane == GetPlane() ? L"split" : L"split another plane");
        return m_split;
    }
    BOOL ReducePlane(const wchar_t* path, CAxoFlatPositionPlane*, LPVOID, DWORD) override
    {
        calls.push_back(L"reduce " + std::wstring(path));
        return m_reduce;
    }

    std::vector<std::wstring> calls;

private:
    mutable CRuntimeClass m_named;
    BOOL m_split;
    BOOL m_reduce;
};

// A host flatness document without a train.
class TrainlessDoc : public FakePlaneDoc
{
public:
    TrainlessDoc() : FakePlaneDoc(FALSE, FALSE) {}
    CAxoObject* GetTrain() override { return nullptr; }
};

using Build = std::function<bool(CBOOmbrelWork&)>;

const Build line = [](CBOOmbrelWork& work) { return InstrumentFlatness::BuildLine(work); };
const Build oneBySix = [](CBOOmbrelWork& work)
{ return InstrumentFlatness::BuildRectangular(work, 6, 1); };
const Build threeByFour = [](CBOOmbrelWork& work)
{ return InstrumentFlatness::BuildRectangular(work, 4, 3); };
// A row of six with its first, fourth and last points fixed.
const Build oneBySixThreeFixed = [](CBOOmbrelWork& work)
{ return oneBySix(work) && work.GetGrid()->GetPoints()[3]->SetFixed(true); };

// Each point's fixed flag, in the grid's order.
std::vector<bool> FixedOf(const CBOOmbrelWork& work)
{
    std::vector<bool> fixed;
    for (CBOPoint* point : work.GetGrid()->GetPoints())
        fixed.push_back(point->IsFixed());
    return fixed;
}

class BrevikConverterClassTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app.SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
        m_module = std::make_unique<CModuleLibrary>(QStringLiteral(CALDRIX_MODULE));
    }
    void TearDown() override
    {
        m_documents.clear();
        m_module.reset();
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A new document of that class, kept until the test ends.
    COpenDocument& Document(const char* className)
    {
        COpenDocument& document =
            *m_documents.emplace_back(std::make_unique<COpenDocument>(m_app, className));
        EXPECT_EQ(document.GetDocument().OnNewDocument(), TRUE);
        return document;
    }

    // A Brevik document of that class that opened the job build made, its
    // header's name "Rail" and user "Ada".
    COpenDocument& Opened(const char* className, const Build& build)
    {
        const QString path = Path(QStringLiteral("job-%1").arg(++m_files));
        {
            const FlatnessSettingsScope settings;
            CBOOmbrelWork work;
            EXPECT_TRUE(build(work));
            work.GetFileHeader().SetName(QStringLiteral("Rail"));
            work.GetFileHeader().SetUser(QStringLiteral("Ada"));
            EXPECT_TRUE(work.Save(path));
        }
        COpenDocument& document = Document(className);
        EXPECT_EQ(document.GetDocument().OnOpenDocument(path.toStdWString().c_str()), TRUE);
        return document;
    }

    static HRESULT Convert(const char* converter, CObject* source, CMVFileModel* sourceFile,
                           CObject* target, CMVFileModel* targetFile)
    {
        std::unique_ptr<CMVConverter> engine = CreateByName<CMVConverter>(converter);
        EXPECT_NE(engine, nullptr) << converter;
        return engine ? engine->Convert(source, sourceFile, target, targetFile, nullptr, nullptr)
                      : S_FALSE;
    }
    static HRESULT Convert(const char* converter, COpenDocument& source, COpenDocument& target)
    {
        return Convert(converter, &source.GetDocument(), &source.GetFile(), &target.GetDocument(),
                       &target.GetFile());
    }

    // A host flatness document holding the plane of the job build makes.
    COpenDocument& HostFlatness(const Build& build)
    {
        COpenDocument& host = Document("CFlatnessDoc");
        EXPECT_EQ(Convert("CConvOstrelBrevik2PCFlatness",
                          Opened("COstrelBrevikFlatnessDoc", build), host),
                  S_OK);
        return host;
    }

    static CHostPlaneDoc& PlaneDoc(COpenDocument& document)
    {
        return dynamic_cast<CHostPlaneDoc&>(document.GetDocument());
    }

    // The work the device document saves, read by the test program; false
    // when it does not save.
    bool Saved(COpenDocument& device, CBOOmbrelWork& work)
    {
        const QString path = Path(QStringLiteral("saved-%1").arg(++m_files));
        if (device.GetDocument().OnSaveDocument(path.toStdWString().c_str()) != TRUE)
            return false;
        const FlatnessSettingsScope settings;
        return work.Load(path);
    }

    CMVHostApp m_app;
    std::unique_ptr<CModuleLibrary> m_module;
    std::vector<std::unique_ptr<COpenDocument>> m_documents;
    QTemporaryDir m_dir;
    int m_files = 0;
};
} // namespace

// Each class serves its pair: the straightness classes by the straightness
// names; a wrong document is refused with E_FAIL and one Error line of the
// flatness class's switch.
TEST_F(BrevikConverterClassTest, EachConverterServesItsDocumentPairOnly)
{
    COpenDocument& flatDevice = Opened("COstrelBrevikFlatnessDoc", oneBySix);
    COpenDocument& straightDevice = Opened("COstrelBrevikStraightnessDoc", line);
    COpenDocument& flatHost = Document("CFlatnessDoc");
    COpenDocument& straightHost = Document("CStraightnessDoc");
    const struct
    {
        const char* converter;
        COpenDocument& source;
        COpenDocument& target;
        HRESULT result;
        const wchar_t* line;
    } rows[] = {
        {"CConvOstrelBrevik2PCFlatness", flatDevice, flatHost, S_OK, nullptr},
        {"CConvOstrelBrevik2PCFlatness", straightDevice, flatHost, E_FAIL,
         L"Error: CConvOstrelBrevik2PCFlatness: Not a valid source document "
         L"\"COstrelBrevikStraightnessDoc\"\n"},
        {"CConvOstrelBrevik2PCStraightness", straightDevice, straightHost, S_OK, nullptr},
        {"CConvOstrelBrevik2PCStraightness", straightDevice, flatHost, E_FAIL,
         L"Error: CConvOstrelBrevik2PCFlatness: Not a valid target document \"CFlatnessDoc\"\n"},
        {"CConvPC2OstrelBrevikStraightness", flatHost, straightDevice, E_FAIL,
         L"Error: CConvPC2OstrelBrevikFlatness: Not a valid source document \"CFlatnessDoc\"\n"},
        {"CConvPC2OstrelBrevikStraightness", straightHost, straightDevice, S_OK, nullptr},
        {"CConvPC2OstrelBrevikFlatness", flatHost, straightDevice, E_FAIL,
         L"Error: CConvPC2OstrelBrevikFlatness: Not a valid target document "
         L"\"COstrelBrevikStraightnessDoc\"\n"},
        {"CConvPC2OstrelBrevikFlatness", flatHost, flatDevice, S_OK, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.converter);
        std::wstring trace;
        Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
        Diagnostics::CSwitchRegistry::SetLevel(L"CConvOstrelBrevik2PCFlatness", 1);
        Diagnostics::CSwitchRegistry::SetLevel(L"CConvPC2OstrelBrevikFlatness", 1);
        const HRESULT result = Convert(row.converter, row.source, row.target);
        Diagnostics::CSwitchRegistry::Clear();
        Diagnostics::GetDiagTrace().SetWriter(nullptr);
        EXPECT_EQ(result, row.result);
        // The host file model's dump of a converted file aside.
        const std::wstring::size_type error = trace.find(L"Error: ");
        if (row.line)
        {
            EXPECT_TRUE(trace.ends_with(row.line)) << QString::fromStdWString(trace).toStdString();
            EXPECT_EQ(trace.find(L"Error: ", error + 1), std::wstring::npos) << "one line";
        }
        else
        {
            EXPECT_EQ(error, std::wstring::npos);
        }
    }
}

TEST_F(BrevikConverterClassTest, OnlyTheWayToTheInstrumentSplits)
{
    for (const char* name : {"CConvOstrelBrevik2PCFlatness", "CConvOstrelBrevik2PCStraightness",
                             "CConvPC2OstrelBrevikFlatness", "CConvPC2OstrelBrevikStraightness"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<CMVConverter> converter = CreateByName<CMVConverter>(name);
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->Reserved7(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
        if (std::string(name).starts_with("CConvOstrelBrevik2PC"))
        {
            EXPECT_EQ(converter->SplitSource(nullptr, nullptr, L"", nullptr, 0), E_NOTIMPL);
        }
    }
}

// Into the host: the plane, the file's "user" but not its "name", the
// document unmodified, and one validator of the instrument's limits on the
// document's own plane.
TEST_F(BrevikConverterClassTest, IntoTheHostComeThePlaneThePropertiesAndAValidator)
{
    for (const auto& [build, fits] : {std::pair{oneBySix, true}, std::pair{threeByFour, false}})
    {
        SCOPED_TRACE(fits);
        COpenDocument& device = Opened("COstrelBrevikFlatnessDoc", build);
        COpenDocument& host = Document("CFlatnessDoc");
        host.GetDocument().SetModifiedFlag(TRUE);
        ASSERT_EQ(Convert("CConvOstrelBrevik2PCFlatness", device, host), S_OK);
        EXPECT_EQ(host.GetDocument().IsModified(), FALSE);
        EXPECT_NE(PlaneDoc(host).GetPlane(), nullptr);
        EXPECT_TRUE(PlaneDoc(host).HasValidator());
        EXPECT_EQ(PlaneDoc(host).CheckPlane().empty(), fits);
        const CMVProperties& properties = host.GetFile().GetProperties();
        EXPECT_EQ(properties.GetStringProperty(L"user", L"-"), L"Ada");
        EXPECT_FALSE(properties.HasKey(L"name"));
    }
}

// A device document without a work (a new one), or a host document without
// a train, converts nothing: E_FAIL, and no validator.
TEST_F(BrevikConverterClassTest, NoWorkOrNoHostTrainFails)
{
    COpenDocument& empty = Document("COstrelBrevikFlatnessDoc");
    COpenDocument& host = Document("CFlatnessDoc");
    EXPECT_EQ(Convert("CConvOstrelBrevik2PCFlatness", empty, host), E_FAIL);
    EXPECT_FALSE(PlaneDoc(host).HasValidator());
    EXPECT_EQ(PlaneDoc(host).GetPlane(), nullptr);

    TrainlessDoc trainless;
    COpenDocument& device = Opened("COstrelBrevikFlatnessDoc", oneBySix);
    EXPECT_EQ(Convert("CConvOstrelBrevik2PCFlatness", &device.GetDocument(), &device.GetFile(),
                      &trainless, nullptr),
              E_FAIL);
    EXPECT_FALSE(trainless.HasValidator());
    EXPECT_EQ(Convert("CConvPC2OstrelBrevikFlatness", &trainless, nullptr,
                      &device.GetDocument(), &device.GetFile()),
              E_FAIL);
}

// A plane the instrument does not take goes back to the host: only a split
// and a reduction both done give 1.
TEST_F(BrevikConverterClassTest, ARefusedPlaneIsSplitByTheHost)
{
    const struct
    {
        BOOL split;
        BOOL reduce;
        HRESULT result;
        int calls;
    } rows[] = {{FALSE, TRUE, E_FAIL, 1}, {TRUE, TRUE, 1, 2}, {TRUE, FALSE, E_FAIL, 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.split << row.reduce);
        FakePlaneDoc host(row.split, row.reduce);
        COpenDocument& source = Opened("COstrelBrevikFlatnessDoc", threeByFour);
        ASSERT_EQ(Convert("CConvOstrelBrevik2PCFlatness", &source.GetDocument(),
                          &source.GetFile(), &host, nullptr),
                  S_OK);
        COpenDocument& target = Document("COstrelBrevikFlatnessDoc");
        target.GetDocument().SetPathName(L"target.flatness");
        EXPECT_EQ(Convert("CConvPC2OstrelBrevikFlatness", &host, nullptr, &target.GetDocument(),
                          &target.GetFile()),
                  row.result);
        const std::vector<std::wstring> calls = {L"split", L"reduce " +
                                                               target.GetDocument().GetPathName()};
        EXPECT_EQ(host.calls, std::vector<std::wstring>(calls.begin(), calls.begin() + row.calls));
        CBOOmbrelWork work;
        EXPECT_FALSE(Saved(target, work)) << "nothing reached the instrument document";
    }
}

// What the instrument would not hold whole is refused, never dropped: more
// than three measurements at a point, a line's third fixed point, a plane
// beside the document's; the stand-in host splits nothing.
TEST_F(BrevikConverterClassTest, WhatTheInstrumentCannotHoldIsRefused)
{
    const struct
    {
        const char* name;
        void (*change)(CAxoTrain& train, CAxoFlatPositionPlane& plane);
        // What the host document's check of its plane then finds.
        std::vector<std::wstring> findings;
    } rows[] = {
        {"a fourth measurement",
         [](CAxoTrain&, CAxoFlatPositionPlane& plane)
         {
             CAxoFlatPoint& point = *plane.GetPoint(0, 2);
             while (point.GetMeasurementCount() < 4)
                 ASSERT_EQ(point.AddMeasurement(CAxoFlatMeasurement::CreateInstance()), 0);
         },
         {L"Number of measurements is too large."}},
        {"a third fixed point",
         [](CAxoTrain&, CAxoFlatPositionPlane& plane) { plane.GetPoint(0, 4)->SetFixed(true); },
         {L"Number of fixed points is too large."}},
        {"another plane",
         [](CAxoTrain& train, CAxoFlatPositionPlane&)
         {
             CAxoFlatTrainElement* element = CAxoFlatTrainElement::CreateInstance();
             ASSERT_EQ(element->SetPositionPlane(CAxoFlatPositionPlane::CreateInstance()), 0);
             ASSERT_EQ(train.AddTrainElement(element, 1), 0);
         },
         {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        COpenDocument& host = Document("CStraightnessDoc");
        ASSERT_EQ(Convert("CConvOstrelBrevik2PCStraightness",
                          Opened("COstrelBrevikStraightnessDoc", line), host),
                  S_OK);
        CAxoFlatPositionPlane& plane = *PlaneDoc(host).GetPlane();
        COpenDocument& target = Document("COstrelBrevikStraightnessDoc");
        ASSERT_EQ(Convert("CConvPC2OstrelBrevikStraightness", host, target), S_OK)
            << "the unchanged plane goes";
        row.change(*KindCast<CAxoTrain>(PlaneDoc(host).GetTrain()), plane);
        COpenDocument& refused = Document("COstrelBrevikStraightnessDoc");
        EXPECT_EQ(Convert("CConvPC2OstrelBrevikStraightness", host, refused), E_FAIL);
        CBOOmbrelWork work;
        EXPECT_FALSE(Saved(refused, work));
        EXPECT_EQ(PlaneDoc(host).CheckPlane(), row.findings);
    }
}

// A plane holds three fixed points where a line holds two: a row of six
// with three goes back whole, all three fixed; a fourth is refused.
TEST_F(BrevikConverterClassTest, APlaneGoesBackWithThreeFixedPointsButNotFour)
{
    const struct
    {
        const char* name;
        int alsoFixed;
        HRESULT result;
    } rows[] = {{"three", -1, S_OK}, {"four", 1, E_FAIL}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        COpenDocument& host = HostFlatness(oneBySixThreeFixed);
        if (row.alsoFixed >= 0)
            PlaneDoc(host).GetPlane()->GetPoint(0, row.alsoFixed)->SetFixed(true);
        COpenDocument& target = Document("COstrelBrevikFlatnessDoc");
        EXPECT_EQ(Convert("CConvPC2OstrelBrevikFlatness", host, target), row.result);
        // The host document, whose validator the way in set, tells why.
        EXPECT_EQ(PlaneDoc(host).CheckPlane(),
                  row.result == S_OK
                      ? std::vector<std::wstring>{}
                      : std::vector<std::wstring>{L"Number of fixed points is too large."});
        CBOOmbrelWork saved;
        ASSERT_EQ(Saved(target, saved), row.result == S_OK);
        if (row.result != S_OK)
            continue;
        ASSERT_NE(saved.GetGrid(), nullptr);
        EXPECT_EQ(saved.GetGrid()->GetGridType(), GridType::Rectangular);
        EXPECT_EQ(FixedOf(saved), (std::vector<bool>{true, false, false, true, false, true}));
        EXPECT_EQ(saved.GetGrid()->GetFixedCount(), 3);
    }
}

// Into the instrument: a new work each time, so that a held job's
// parameters and tubes do not stay; the host document's modified flag
// stays; the host file's properties reach the saved header, but "name".
TEST_F(BrevikConverterClassTest, IntoTheInstrumentGoesANewWorkWithTheProperties)
{
    COpenDocument& host = HostFlatness(line);
    host.GetDocument().SetModifiedFlag(TRUE);
    CMVProperties& properties = host.GetFile().GetProperties();
    properties.SetStringProperty(L"name", L"Host name");
    properties.SetStringProperty(L"user", L"Kim");
    properties.SetStringProperty(L"company", L"North Works");
    COpenDocument& device = Opened("COstrelBrevikFlatnessDoc", oneBySix);
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(Convert("CConvPC2OstrelBrevikFlatness", host, device), S_OK);
    EXPECT_EQ(host.GetDocument().IsModified(), TRUE);
    const CMVProperties& target = device.GetFile().GetProperties();
    EXPECT_EQ(target.GetStringProperty(L"user", L"-"), L"Kim");
    EXPECT_EQ(target.GetStringProperty(L"name", L"-"), L"Rail") << "the device file's own";

    CBOOmbrelWork saved;
    ASSERT_TRUE(Saved(device, saved));
    ASSERT_NE(saved.GetGrid(), nullptr);
    EXPECT_EQ(saved.GetGrid()->GetGridType(), GridType::SingleLine);
    // The line's three tubes, once.
    EXPECT_EQ(saved.GetParameters().GetMeasurementParameters().GetExtend().GetTubeCount(), 3);
    EXPECT_EQ(saved.GetFileHeader().GetHeader().user, QStringLiteral("Kim"));
    EXPECT_EQ(saved.GetFileHeader().GetHeader().company, QStringLiteral("North Works"));
    EXPECT_EQ(saved.GetFileHeader().GetHeader().name, QStringLiteral("Rail"));
}

// Each conversion runs under the flatness settings, whatever another
// document did to the module's one model: with one of two flatness
// documents gone and a Caldrix shaft file open (whose model allows 50
// measurements a point where the flatness model allows 20), a plane asking
// for 30 a point still gets the job's default.
TEST_F(BrevikConverterClassTest, EachConversionRunsUnderTheFlatnessSettings)
{
    COpenDocument& host = HostFlatness(line);
    auto* element = KindCast<CAxoFlatTrainElement>(
        KindCast<CAxoTrain>(PlaneDoc(host).GetTrain())->GetTrainElement(0));
    ASSERT_NE(element, nullptr);
    element->GetDeviceCompatibility()->measurementsPerPoint = 30;
    COpenDocument& device = Opened("COstrelBrevikFlatnessDoc", oneBySix);
    {
        COpenDocument other(m_app, "COstrelBrevikFlatnessDoc");
    }
    COpenDocument shaft(m_app, "CCaldrixShaftDoc");
    const std::wstring shaftFile =
        QDir(QStringLiteral(SAMPLE_CALDRIX_DIR)).filePath(coolingPump).toStdWString();
    ASSERT_EQ(shaft.GetDocument().OnOpenDocument(shaftFile.c_str()), TRUE);
    ASSERT_EQ(Convert("CConvPC2OstrelBrevikFlatness", host, device), S_OK);
    CBOOmbrelWork saved;
    ASSERT_TRUE(Saved(device, saved));
    EXPECT_NE(saved.GetParameters().GetMeasurementParameters().GetMeasurementsPerPoint(), 30);
}
