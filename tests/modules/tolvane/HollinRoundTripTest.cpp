#include "CAxoDump.h"
#include "CAxoTrain.h"
#include "CBHOverhaul.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CTolvaneHollinFeatures.h"
#include "DeviceBoreJobListing.h"
#include "FullBoreJob.h"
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

class HollinRoundTripTest : public HollinConversionTest
{
protected:
    // The instrument job to the host, through the analysis and back; the
    // host listing and the analysis's texts kept as they were on the way.
    void CrossBothWays()
    {
        original = TolvaneBoreJob();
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
