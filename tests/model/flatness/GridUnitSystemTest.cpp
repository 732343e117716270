#include "CBBusinessSettings.h"
#include "CBOCircularGrid.h"
#include "CBOGrid.h"
#include "CBORectangularGrid.h"
#include "CBOSingleLineGrid.h"
#include "FlatnessJobTest.h"

#include <string>

// New lines are spaced in the settings' unit system: 100 mm in the metric
// one, 10 inch in the two imperial ones; the first ring of a circular grid
// likewise, after the unit that lengths are shown in.
namespace
{
class CUnitSystemModel : public CFlatnessTestModel
{
public:
    explicit CUnitSystemModel(int unitSystem) : m_unitSystem(unitSystem) {}
    int GetUnitSystem() override { return m_unitSystem; }

private:
    int m_unitSystem;
};

struct SUnitCase
{
    friend void PrintTo(const SUnitCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    int unitSystem;
    double spacing; // display units
    double mm;      // the spacing in mm
};

const SUnitCase unitCases[] = {
    {"Metric", 1, 100, 100},
    {"InchWithMils", 2, 10, 254},
    {"InchWithThousandths", 3, 10, 254},
};

class GridUnitSystemTest : public FlatnessJobTest, public testing::WithParamInterface<SUnitCase>
{
protected:
    void SetUp() override
    {
        FlatnessJobTest::SetUp();
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        ASSERT_TRUE(settings->SetModel(new CUnitSystemModel(GetParam().unitSystem)));
    }

    void ExpectSpacing(const CBValue& value)
    {
        EXPECT_DOUBLE_EQ(value.GetDisplayValue(), GetParam().spacing);
        EXPECT_NEAR(value.GetValue(), GetParam().mm, 1e-9);
    }
};
} // namespace

TEST_P(GridUnitSystemTest, NewLinesTakeTheSpacingOfTheUnitSystem)
{
    EXPECT_EQ(CBOGrid::GetDefaultSpacing(), GetParam().spacing);

    CBORectangularGrid rectangular;
    ASSERT_TRUE(rectangular.InsertNewColumn(0));
    ASSERT_TRUE(rectangular.InsertNewColumn(0));
    ASSERT_TRUE(rectangular.InsertNewRow(0));
    ExpectSpacing(rectangular.GetColumnCoordinate(1));
    ExpectSpacing(rectangular.GetLength());
    // A second row stands as far off as the second column.
    ExpectSpacing(rectangular.GetRowCoordinate(1));

    CBOSingleLineGrid line;
    ASSERT_TRUE(line.InsertNewPoint(0));
    ASSERT_TRUE(line.InsertNewPoint(0));
    ExpectSpacing(line.GetColumnCoordinate(1));
    ExpectSpacing(line.GetLength());

    CBOCircularGrid circular;
    ASSERT_TRUE(circular.InsertNewRay(0));
    ExpectSpacing(circular.GetRingCoordinate(0));
    ASSERT_TRUE(circular.InsertNewRing(0));
    // The new outermost ring doubles the first one.
    EXPECT_DOUBLE_EQ(circular.GetRingCoordinate(0).GetDisplayValue(), 2 * GetParam().spacing);
    ExpectSpacing(circular.GetRingCoordinate(1));
}

INSTANTIATE_TEST_SUITE_P(UnitSystems, GridUnitSystemTest, testing::ValuesIn(unitCases),
                         [](const auto& info) { return std::string(info.param.name); });
