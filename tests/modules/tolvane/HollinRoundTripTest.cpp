#include "CAxoDump.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoTrain.h"
#include "CBHElement.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXySensor.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CTolvaneHollinFeatures.h"
#include "DeviceBoreJobListing.h"
#include "FullBoreJob.h"
#include "HollinHostTrain.h"
#include "HostResources.h"
#include "TolvaneBoreJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::wstring HostListing(CBHOverhaul& job)
{
    CAxoTrain train;
    CConverterOstrelBrevikToPCQuillet engine;
    EXPECT_TRUE(engine.Convert(&job, &train, nullptr));
    return CAxoDump::Of(train);
}

// The kind of item an id line names: the class of the object it belongs to,
// or for a link the kind its field points at.
std::wstring KindOf(const std::wstring& line, const std::wstring& owner)
{
    if (line.find(L"lane") != std::wstring::npos)
        return L"CAxoHollinPlane";
    if (line.find(L"etup") != std::wstring::npos)
        return L"CAxoHollinLaserSetup";
    return owner;
}

// The listing's lines with every id replaced by its rank of first appearance
// among the ids of its kind: ids are renumbered on the way back,
// consistently.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    static const std::wregex id(L"(id:? )([0-9]+)");
    static const std::wregex object(L"^ *([A-Za-z0-9\\[\\]]+: )?(CAxo[A-Za-z]+)$");
    std::map<std::pair<std::wstring, std::wstring>, int> ranks;
    std::map<std::wstring, int> counts;
    std::wstring owner;
    std::vector<std::wstring> lines;
    std::wistringstream stream(text);
    for (std::wstring line; std::getline(stream, line);)
    {
        std::wsmatch found;
        if (std::regex_match(line, found, object))
            owner = found[2].str();
        std::wsmatch m;
        if (std::regex_search(line, m, id))
        {
            const auto key = std::make_pair(KindOf(line, owner), m[2].str());
            const auto [rank, added] = ranks.emplace(key, counts[key.first]);
            if (added)
                ++counts[key.first];
            line = std::wstring(line.cbegin(), m[2].first) + L"#" + std::to_wstring(rank->second) +
                   std::wstring(m[2].second, line.cend());
        }
        lines.push_back(line);
    }
    return lines;
}

// The extend vector of every sensor measurement, plane by plane.
std::vector<std::vector<double>> ExtendVectors(const CBHOverhaul& job)
{
    std::vector<std::vector<double>> vectors;
    const CBHOverhaulStructure& structure = job.GetStructure();
    for (int p = 0; p < structure.GetPlaneCount(); ++p)
    {
        const CBHMeasurementPlane& plane = *structure.GetPlane(p);
        for (int m = 0; m < plane.GetMeasurementCount(); ++m)
        {
            if (const auto* sensor =
                    qobject_cast<const CBHMeasurementXySensor*>(plane.GetMeasurement(m)))
            {
                const CBMeasuredPoint v = sensor->GetExtendVector();
                vectors.push_back({v.GetValue1(), v.GetValue2(), v.GetValue3(), v.GetValue4()});
            }
        }
    }
    return vectors;
}

class HollinRoundTripTest : public HollinConversionTest
{
protected:
    // The instrument job to the host, through the analysis and back; the
    // host listing and the analysis's texts kept as they were on the way.
    void CrossBothWays(std::unique_ptr<CBHOverhaul> (*build)() = &TolvaneBoreJob)
    {
        original = build();
        returned = std::make_unique<CBHOverhaul>();
        CConverterOstrelBrevikToPCQuillet toHost;
        ASSERT_TRUE(toHost.Convert(original.get(), &train, nullptr));
        hostListing = CAxoDump::Of(train);
        CConverterPCToOstrelBrevikQuillet back;
        back.Analyse(&train, &features.limits, &features.functions);
        ASSERT_FALSE(back.HasErrors());
        for (const CAxoError* error : back.GetErrorList())
            warnings.push_back(error->GetText());
        ASSERT_TRUE(back.Convert(&train, returned.get(), &features.functions, 0));
    }

    // The jobs go while the bore settings they were made under still stand.
    void TearDown() override
    {
        original.reset();
        returned.reset();
        HollinConversionTest::TearDown();
    }

    HostResources resources;
    CAxoTrain train;
    CTolvaneHollinFeatures features;
    std::unique_ptr<CBHOverhaul> original;
    std::unique_ptr<CBHOverhaul> returned;
    std::wstring hostListing;
    std::vector<std::wstring> warnings;
};
} // namespace

// A job the instrument holds crosses to the host, passes the analysis with
// its warnings, and comes back: the host listing of the returned job is the
// original's, but for the ids of setups, planes and groups, which are new on
// the way back and compared by their order of appearance.
TEST_F(HollinRoundTripTest, AJobTheInstrumentHoldsCrossesBothWays)
{
    ASSERT_NO_FATAL_FAILURE(CrossBothWays());
    // Dial readings the instrument shows as such; two-point measurements are
    // the one function its list lacks.
    EXPECT_EQ(warnings, (std::vector<std::wstring>{
                            L"Measurement with Dial indicator: kept as a manual measurement of its "
                            L"readings at 0, 90, 180 and 270 degrees",
                            L"Function not supported: 2 point measurement"}));

    const std::wstring again = HostListing(*returned);
    const std::vector<std::wstring> before = Lines(hostListing);
    const std::vector<std::wstring> after = Lines(again);
    std::vector<std::wstring> differences;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i)
    {
        const std::wstring a = i < before.size() ? before[i] : L"<none>";
        const std::wstring b = i < after.size() ? after[i] : L"<none>";
        if (a != b)
            differences.push_back(a + L" | " + b);
    }
    EXPECT_EQ(differences, std::vector<std::wstring>{});
}

// The same job at the field level: the instrument listing of the returned job
// is the original's but for what the conversions are bound to change.
TEST_F(HollinRoundTripTest, EveryInstrumentFieldComesBack)
{
    ASSERT_NO_FATAL_FAILURE(CrossBothWays());
    EXPECT_EQ(ComparableBoreJobListing(DeviceBoreJobListing(*returned)).join(u'\n').toStdString(),
              ComparableBoreJobListing(DeviceBoreJobListing(*original)).join(u'\n').toStdString());
}

// A host vector the instrument takes only in part leaves no extend capture
// behind: a later, unrelated job crosses both ways with its own vectors.
TEST_F(HollinRoundTripTest, APartExtendVectorLeavesLaterConversionsAlone)
{
    const std::vector<std::vector<double>> expected = ExtendVectors(*TolvaneBoreJob());
    ASSERT_FALSE(expected.empty());
    SHollinHostTrain host;
    auto* oval = host.AddMeasurement<CAxoHollinEllipseMeasurement>(1);
    CAxoMeasPoint vector;
    vector.SetValue(0, 0, 0.125f);
    oval->SetExtend(true);
    oval->SetExtendVector(vector);
    CBHOverhaul first;
    ASSERT_TRUE(CConverterPCToOstrelBrevikQuillet().Convert(host.train.get(), &first, nullptr, 0));

    ASSERT_NO_FATAL_FAILURE(CrossBothWays());
    EXPECT_EQ(ExtendVectors(*original), expected);
    EXPECT_EQ(ExtendVectors(*returned), expected);
}

namespace
{
// The listing's lines, each with the path of scopes it stands in
// ("laser setup/laser/laser fixation: 1").
std::vector<std::string> PathLines(const QStringList& listing)
{
    QStringList path;
    std::vector<std::string> out;
    for (const QString& line : listing)
    {
        const qsizetype depth = (line.size() - line.trimmed().size()) / 2;
        path.resize(depth);
        out.push_back((path.isEmpty() ? QString() : path.join(u'/') + u'/').toStdString() +
                      line.trimmed().toStdString());
        path << line.trimmed().section(u':', 0, 0);
    }
    return out;
}

// The lines only one of the listings has, in order: "- " lines of before,
// "+ " lines of after (a longest common subsequence stays out).
std::vector<std::string> Differences(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b)
{
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<std::string> out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size())
    {
        if (i < a.size() && j < b.size() && a[i] == b[j])
        {
            ++i;
            ++j;
        }
        else if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1]))
            out.push_back("- " + a[i++]);
        else
            out.push_back("+ " + b[j++]);
    }
    return out;
}

// What a crossing to the host and back is bound to lose, by rule, in the
// order of the listing: the lines the original has ("- ") and the lines the
// returned job has instead ("+ ").
struct SLoss
{
    const char* rule;
    std::vector<std::string> lines;
};

const SLoss losses[] = {
    {"the host keeps no order and no angle of the job's properties",
     {"- properties/order: 1", "- properties/angle: 12.5 \"12.5\"", "+ properties/order: 0",
      "+ properties/angle: 0 \"0\""}},
    {"outside labels mode 3 the host takes the mode's own labels as its user labels",
     {"- properties/first user axis label: \"Up\"", "- properties/second user axis label: \"Port\"",
      "+ properties/first user axis label: \"H\"", "+ properties/second user axis label: \"V\""}},
    {"a laser's fixation follows its setup's type (2 for a fixed laser)",
     {"- laser setup/laser/laser fixation: 1", "+ laser setup/laser/laser fixation: 2"}},
    {"the host keeps no reference trend point: the first trend point becomes it",
     {"- laser setup/reference trend point: 0.04 0.05 0 0 at 90 deg",
      "+ laser setup/reference trend point: 0.01 -0.02 0 0 at 90 deg"}},
    {"an empty text reaches the host as none: the setup keeps the name a new setup gets",
     {"- laser setup/name: \"\"", "+ laser setup/name: \"Laser setup 2\""}},
    {"a type-5 element has no preset on the host",
     {"- element/preset enabled: true", "+ element/preset enabled: false"}},
    {"a drift crosses only with its start and end: a start alone is dropped",
     {"- element/plane/measurement[2]/drift start",
      "- element/plane/measurement[2]/drift start/point: 0.01 0.02 0 0 at 90 deg",
      "- element/plane/measurement[2]/drift start/time: 2024-05-12T09:00:00Z",
      "- element/plane/measurement[2]/drift start/collected in trend screen: false"}},
    {"the splice's work states stay on the instrument",
     {"- splice work/manual state: 1", "- splice work/manual first plane: plane 0",
      "+ splice work/manual state: 0", "+ splice work/manual first plane: none",
      "- splice work/auto state: 1", "+ splice work/auto state: 0"}},
};

// The name an element stores, which the listing (the display name of an
// auto-named element) does not show: that of a copy outside the structure.
QString StoredName(const CBHElement& element)
{
    return CBHElement(&element).GetName();
}
} // namespace

// A job that holds every field the crossing cannot carry comes back with
// exactly those fields changed, each by its rule, and nothing else. Turbine
// points come back as they were: the instrument keeps them at the clock
// positions already.
TEST_F(HollinRoundTripTest, EveryLossOnTheWayBackIsNamed)
{
    ASSERT_NO_FATAL_FAILURE(CrossBothWays(&LossyTolvaneBoreJob));
    std::vector<std::string> expected;
    for (const SLoss& loss : losses)
        expected.insert(expected.end(), loss.lines.cbegin(), loss.lines.cend());
    EXPECT_EQ(Differences(PathLines(ComparableBoreJobListing(DeviceBoreJobListing(*original))),
                          PathLines(ComparableBoreJobListing(DeviceBoreJobListing(*returned)))),
              expected);

    // The host knows an auto-named element by its display name only, which
    // comes back as the element's stored name.
    const CBHElement& before = *original->GetStructure().GetElement(4);
    const CBHElement& after = *returned->GetStructure().GetElement(4);
    EXPECT_EQ(StoredName(before), QStringLiteral("Stored name"));
    EXPECT_EQ(StoredName(after), after.GetName());
    EXPECT_TRUE(after.IsAutoName());
}
