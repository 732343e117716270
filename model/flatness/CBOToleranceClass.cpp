/*
 * Classifies values against a tolerance's thresholds and picks which active limit decides.
 * GetActiveLimit refreshes the automatic limits from the grid's results before answering, so
 * GetToleranceClass reads thresholds that already follow those results. The results calculator is
 * only peeked at, never created.
 */
#include "CBOGrid.h"
#include "CBOResultsCalculator.h"
#include "CBOTolerance.h"
#include "GridType.h"
#include "Undefined.h"

#include <QColor>

#include <array>
#include <cmath>

namespace
{
constexpr int undefinedClass = -1;
} // namespace

CBValue* CBOTolerance::GetActiveLimit(int axis)
{
    UpdateAutomaticLimits();
    if (IsAxis(axis))
        return m_activeLimit[axis];
    // Any axis other than 0, 1 or 2 gets null, which GetToleranceClass turns into -1.
    if (axis != 2)
        return nullptr;
    if (m_grid)
    {
        // The axis the grid's results show decides; a grid whose results
        // were never asked for shows what its parameters say.
        const CBOResultsCalculator* results = m_grid->PeekResultsCalculator();
        const int shown =
            results ? results->GetAxisSelection() : CBOResultsCalculator::ReadAxisSelection(m_grid);
        if (IsAxis(shown))
            return m_activeLimit[shown];
    }
    // When the results choose neither axis, a defined limit wins over an undefined one, else the
    // larger size wins; a tie or two undefined limits give axis 1.
    CBValue* first = m_activeLimit[0];
    CBValue* second = m_activeLimit[1];
    if (!first->IsDefined() || !second->IsDefined())
        return first->IsDefined() ? first : second;
    return std::abs(first->GetValue()) > std::abs(second->GetValue()) ? first : second;
}

void CBOTolerance::UpdateAutomaticLimits()
{
    // Never makes the calculator: until the grid's results are asked for,
    // the limits stay those a file brought.
    CBOResultsCalculator* results = m_grid ? m_grid->PeekResultsCalculator() : nullptr;
    if (!results || !results->HasChanged())
        return;
    const double y = results->TakeMaxAbsolute(1);
    const double x = results->TakeMaxAbsolute(0);
    // Derived from the results: stored without a signal, so that asking
    // for results never marks the job changed.
    m_automaticLimit[1].SetValue(y == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : std::abs(y));
    const bool line = m_grid->GetGridType() == GridType::SingleLine;
    // Axis 0 gets an automatic limit only on a single-line grid; other grids leave it undefined.
    m_automaticLimit[0].SetValue(x == UNDEFINED_DOUBLE || !line ? UNDEFINED_DOUBLE : std::abs(x));
    if (m_automatic)
        ComputeThresholds();
}

int CBOTolerance::GetToleranceClass(double value, int axis)
{
    if (axis == 2)
        return GetToleranceClassXy(value, value, 2);
    const CBValue* limit = GetActiveLimit(axis);
    if (!limit || !limit->IsDefined() || value == UNDEFINED_DOUBLE)
        return undefinedClass;
    const double size = std::abs(value);
    const double* t = m_thresholds[Axis(axis)];
    int toleranceClass = 0;
    // Example: a limit of 0.02 gives thresholds 0.02, 0.01, 0.005, 0.002. The value -0.004 passes
    // three of them for class 3, and because it is negative it becomes 3 | NEGATIVE. EPSILON lets
    // sizes that sit at a threshold, within rounding, still count as inside.
    if (size <= t[0] + EPSILON)
    {
        toleranceClass = 1;
        for (int k = 1; k < THRESHOLDS - 1 && size <= t[k] + EPSILON; ++k)
            ++toleranceClass;
    }
    // Class 4 never carries the NEGATIVE flag.
    if (value < 0 && toleranceClass < THRESHOLDS - 1)
        toleranceClass |= NEGATIVE;
    return toleranceClass;
}

int CBOTolerance::GetToleranceClassXy(double y, double x, int axis)
{
    if (axis == 0)
        return GetToleranceClass(x, 0);
    if (axis != 2)
        return GetToleranceClass(y, 1);
    const int c0 = GetToleranceClass(x, 0);
    const int c1 = GetToleranceClass(y, 1);
    // A lower plain class is worse, so c0 wins only when it is strictly worse or when y is
    // unclassed; ties and two unclassed values give c1.
    if (c0 != undefinedClass && (c1 == undefinedClass || (c0 & ~NEGATIVE) < (c1 & ~NEGATIVE)))
        return c0;
    return c1;
}

const QColor& CBOTolerance::GetClassColor(int toleranceClass)
{
    static const std::array<QColor, 5> colors = {QColor(255, 0, 0), QColor(255, 255, 0),
                                                 QColor(0, 255, 0), QColor(0, 255, 255),
                                                 QColor(0, 255, 255)};
    static const QColor unclassed(180, 194, 204);
    // Stripping NEGATIVE keeps -1 negative, so it falls through to grey; classes 3 and 4 share a
    // colour.
    const int plain = toleranceClass & ~NEGATIVE;
    return plain >= 0 && plain < int(colors.size()) ? colors[std::size_t(plain)] : unclassed;
}
