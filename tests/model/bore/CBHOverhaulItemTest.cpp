/*
 * Tests the defaults of the base class of bore structure items: its class id, its default sort
 * rank, the Compare ordering built on GetPosition and GetSortRank, and the display position and
 * text derived from the position under each unit system. CPlacedItem answers only the queries
 * these defaults need, with a chosen position and rank.
 */
#include "CBHOverhaulItem.h"
#include "CBBusinessSettings.h"
#include "Undefined.h"
#include "UnitSystemSettings.h"

#include <gtest/gtest.h>

namespace
{
// A position that is not set.
constexpr double U = UNDEFINED_DOUBLE;

// An item that answers only what the defaults rest on.
class CPlacedItem : public CBHOverhaulItem
{
public:
    CPlacedItem(double position, int rank) : m_position(position), m_rank(rank) {}

    int GetItemKind() const override { return KindElement; }
    double GetPosition() const override { return m_position; }
    QString GetName() const override { return QString(); }
    QString GetTypeName() const override { return QString(); }
    // The rank given here is the one Compare uses in place of the base class rank.
    int GetSortRank() const override { return m_rank; }

private:
    double m_position;
    int m_rank;
};

// An item that keeps every default.
class CPlainItem : public CPlacedItem
{
public:
    CPlainItem() : CPlacedItem(0.0, 0) {}
    // Calls through to the base class so the default rank, 2, can be read.
    int GetSortRank() const override { return CBHOverhaulItem::GetSortRank(); }
};
} // namespace

TEST(CBHOverhaulItemTest, ClassIdAndRankOfAnItemThatKeepsTheDefaults)
{
    CPlainItem item;
    EXPECT_EQ(item.GetClassId(), 800003);
    EXPECT_EQ(item.GetSortRank(), 2);
}

TEST(CBHOverhaulItemTest, CompareOrdersByPositionThenByRank)
{
    // Positions sort ascending, and at equal positions the higher rank comes first; when one
    // position is undefined the ranks decide first, and only at equal ranks does the defined item
    // lead. Compare returns -1 when this item comes first, 1 when it comes after and 0 when they
    // are equal.
    struct Case
    {
        const char* name;
        double a;
        int rankA;
        double b;
        int rankB;
        int expected;
    } cases[] = {
        {"smaller position first", 100.0, 2, 200.0, 5, -1},
        {"larger position after", 200.0, 5, 100.0, 2, 1},
        {"same position, higher rank first", 100.0, 4, 100.0, 2, -1},
        {"same position, lower rank after", 100.0, 1, 100.0, 3, 1},
        {"same position and rank", 100.0, 2, 100.0, 2, 0},
        {"both undefined, higher rank first", U, 5, U, 1, -1},
        {"both undefined, same rank", U, 2, U, 2, 0},
        {"undefined after a defined item of the same rank", U, 2, 100.0, 2, 1},
        {"undefined after a defined item of a higher rank", U, 2, 100.0, 4, 1},
        {"undefined ahead of a defined item of a lower rank", U, 4, 100.0, 2, -1},
        {"defined ahead of an undefined item of the same rank", 100.0, 2, U, 2, -1},
        {"defined ahead of an undefined item of a lower rank", 100.0, 4, U, 2, -1},
        {"defined after an undefined item of a higher rank", 100.0, 2, U, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CPlacedItem a(c.a, c.rankA);
        const CPlacedItem b(c.b, c.rankB);
        EXPECT_EQ(a.Compare(&b), c.expected);
    }
    const CPlacedItem item(100.0, 2);
    // Comparing with null reports equal.
    EXPECT_EQ(item.Compare(nullptr), 0);
}

TEST(CBHOverhaulItemTest, DisplayPositionFollowsTheUnitSystem)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        double position;
        double display;
        const char* text;
    } cases[] = {
        {"no settings model: metric", NO_SETTINGS_MODEL, 127.0, 127.0, "127"},
        {"metric, whole millimetres", 1, 127.4, 127.4, "127"},
        {"inch with mils", 2, 127.0, 5.0, "5.000"},
        {"inch with thousandths", 3, 12.7, 0.5, "0.500"},
        {"another system is inch without decimals", 0, 127.0, 5.0, "5"},
        {"undefined", 1, U, U, "---"},
        {"undefined in inch", 2, U, U, "---"},
    };
    // A settings singleton without a model is metric; without a singleton
    // there is no display position (checked in the start-up program).
    CBBusinessSettings::GetInstance()->ResetModel();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The returned object is kept for the loop body, so its unit system is in force while the
        // item is checked.
        const auto settings = SettingsFor(c.unitSystem);
        const CPlacedItem item(c.position, 2);
        // Inch systems divide by 25.4, so 127.0 mm shows 5 and 12.7 mm shows 0.5; systems 2 and 3
        // show three decimals, metric and other systems none, and an undefined position shows
        // "---".
        EXPECT_DOUBLE_EQ(item.GetDisplayPosition(), c.display);
        EXPECT_EQ(item.GetPositionText(), QString::fromLatin1(c.text));
    }
}
