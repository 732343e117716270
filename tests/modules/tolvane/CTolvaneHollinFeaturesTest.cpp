/*
 * Checks the limits and function ids that a default CTolvaneHollinFeatures holds, rendering each
 * limit as text so the whole table can be compared in a single assertion.
 */
#include "CTolvaneHollinFeatures.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{
// One line a limit: id, range in millimetres, then (for a limit with value
// info) the range in inches, value type and size; threshold and the checks.
QString Line(const CAxoDimLimit& limit)
{
    QString line = QStringLiteral("%1: %2 to %3").arg(limit.GetId()).arg(limit.GetMin()).arg(
        limit.GetMax());
    // A value type of 0 leaves out the inch range, type and size, as ids 16 and 23 show.
    if (limit.GetValueType() != 0)
        line += QStringLiteral(", %1 to %2 in, type %3 size %4")
                    .arg(limit.GetMinInch())
                    .arg(limit.GetMaxInch())
                    .arg(limit.GetValueType())
                    .arg(limit.GetValueSize());
    // Each check flag adds its own suffix, so a limit checked at both ends ends in ", min, max".
    return line + QStringLiteral(", threshold %1%2%3")
                      .arg(limit.GetThreshold())
                      .arg(limit.IsMinChecked() ? QStringLiteral(", min") : QString())
                      .arg(limit.IsMaxChecked() ? QStringLiteral(", max") : QString());
}
} // namespace

TEST(CTolvaneHollinFeaturesTest, LimitsAreTheInstrumentsBoreLimits)
{
    const CTolvaneHollinFeatures features;
    // Limits are looked up by id, so this order only fixes the layout of the expected text; an id
    // with no limit prints "missing" rather than failing the lookup.
    const int order[] = {16, 23, 26, 27, 28, 29, 30, 25};
    QStringList lines;
    for (int id : order)
    {
        const CAxoDimLimit* limit = features.limits.GetLimit(id);
        lines << (limit ? Line(*limit) : QStringLiteral("%1: missing").arg(id));
    }
    // The count check catches extra limits that the id lookups alone would miss.
    EXPECT_EQ(features.limits.GetCount(), 8);
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(),
              "16: 1 to 1, threshold 1, min, max\n"
              "23: 0 to 30, threshold 1, min, max\n"
              "26: -1e+06 to 1e+06, -40000 to 40000 in, type 1 size 1, threshold 1, min, max\n"
              "27: 50 to 5000, 2 to 200 in, type 1 size 1, threshold 1, min, max\n"
              "28: 0 to 1e+06, 0 to 40000 in, type 1 size 1, threshold 1, min, max\n"
              "29: -5 to 5, -0.20001 to 0.20001 in, type 1 size 2, threshold 1, min, max\n"
              "30: -15 to 15, -0.6 to 0.6 in, type 1 size 2, threshold 1, min, max\n"
              "25: -1000 to 1000, -40 to 40 in, type 1 size 2, threshold 1, min, max");
}

TEST(CTolvaneHollinFeaturesTest, FunctionsAreTheInstrumentsInOrder)
{
    const CTolvaneHollinFeatures features;
    std::vector<int> ids;
    for (int i = 0; i < features.functions.GetSize(); ++i)
        ids.push_back(features.functions.GetAt(i));
    // The functions are compared in stored order, and the gaps in the id sequence are part of what
    // is expected.
    EXPECT_EQ(ids, (std::vector<int>{5000, 5001, 5002, 5003, 5004, 5006, 5007, 5009, 5011, 5012,
                                     5015, 5017, 5019, 5020, 5021, 5023, 5024}));
}
