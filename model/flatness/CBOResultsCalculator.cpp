/*
 * Computes, for each axis, statistics of the used point results of a grid, both raw and relative
 * to a reference plane. It turns these into the figures shown, point values, texts and tolerance
 * classes. Follow connects to the grid's destroyed and signalModified signals and to its work's
 * results parameters. A grid change or a parameter change clears the computed flags through
 * Invalidate. Each getter calls EnsureComputed, so Compute runs at most once per axis between
 * changes. Minimum, Maximum and Mean choose between the raw and relative arrays by reference mode,
 * and AfterZeroMode takes the zero offset off. Every axis other than 0 shares index 1.
 */
#include "CBOResultsCalculator.h"

#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "CBOGrid.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBOReferencePlane.h"
#include "CBOResultsParameters.h"
#include "CBOTolerance.h"
#include "CBValue.h"
#include "CQVUnit.h"
#include "GridType.h"
#include "ResultComponent.h"
#include "UndefinedArithmetic.h"

#include <algorithm>
#include <cmath>

namespace
{
// Where the extremes start: the largest single-precision number.
constexpr double extremeStart = 3.4028234663852886e38;
// Divides mm into mils in FormatLength: 0.0254 mm is 1.0 mil.
constexpr double mmPerMil = 0.0254;

// The square root of a variance that rounding may have left just below 0.
double RootOfVariance(double variance)
{
    // Example: a variance of -1e-18 left by rounding gives 0 rather than NaN.
    return std::sqrt(std::max(variance, 0.0));
}
} // namespace

CBOResultsCalculator::CBOResultsCalculator(CBOGrid* grid, CBOReferencePlane* plane)
{
    // Reset first clears the parameters listened to, so Follow's ReadParameters picks up the
    // grid's own.
    Reset();
    Follow(grid, plane);
}

CBOResultsCalculator::~CBOResultsCalculator()
{
    Unfollow();
}

CBOResultsCalculator& CBOResultsCalculator::operator=(const CBOResultsCalculator& other)
{
    if (&other == this)
        return *this;
    // Only grid and plane are taken from other; the modes are read anew from its grid's work
    // rather than copied.
    Unfollow();
    Reset();
    Follow(other.m_grid, other.m_plane);
    return *this;
}

void CBOResultsCalculator::Follow(CBOGrid* grid, CBOReferencePlane* plane)
{
    m_grid = grid;
    m_plane = plane;
    // Without a grid there are no connections, and the modes keep their current values.
    if (!grid)
        return;
    connect(grid, &QObject::destroyed, this, &CBOResultsCalculator::slotGridDeleted);
    connect(grid, &CBObject::signalModified, this, &CBOResultsCalculator::slotGridChanged);
    // ReadParameters calls ListenToParameters again with the same pointer, which returns early, so
    // the signal is connected once.
    ListenToParameters(WorkParameters(grid));
    ReadParameters();
}

void CBOResultsCalculator::Unfollow()
{
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    ListenToParameters(nullptr);
}

void CBOResultsCalculator::ListenToParameters(CBOResultsParameters* parameters)
{
    // Returning on the same pointer keeps repeated calls from stacking duplicate connections.
    if (parameters == m_parameters)
        return;
    if (m_parameters)
        disconnect(m_parameters, nullptr, this, nullptr);
    m_parameters = parameters;
    if (parameters)
        connect(parameters, &CBObject::signalModified, this,
                &CBOResultsCalculator::slotParamsChanged);
}

CBOResultsParameters* CBOResultsCalculator::WorkParameters(CBOGrid* grid)
{
    // qobject_cast answers null when the work is not a CBOOmbrelWork, so such a grid has no
    // results parameters.
    auto* work = grid ? qobject_cast<CBOOmbrelWork*>(grid->GetWork()) : nullptr;
    return work ? &work->GetParameters().GetResultsParameters() : nullptr;
}

void CBOResultsCalculator::Reset()
{
    ListenToParameters(nullptr);
    // The modes are not reset here; only the axis selection and the figures are. Marking every
    // axis as changed makes HasChanged true until both limits are taken.
    m_axisSelection = 1;
    for (int i = 0; i < AXES; ++i)
    {
        m_computed[i] = false;
        m_changed[i] = true;
        m_maximum[i] = m_minimum[i] = UNDEFINED_DOUBLE;
        m_relativeMaximum[i] = m_relativeMinimum[i] = UNDEFINED_DOUBLE;
        m_relativeDeviation[i] = m_deviation[i] = UNDEFINED_DOUBLE;
        m_mean[i] = m_relativeMean[i] = UNDEFINED_DOUBLE;
    }
}

int CBOResultsCalculator::ReadAxisSelection(CBOGrid* grid, const CBOResultsParameters* parameters)
{
    if (!parameters)
        parameters = WorkParameters(grid);
    // Example: a grid that is not a single line answers 1 whatever the parameters say.
    if (!parameters || !grid || grid->GetGridType() != GridType::SingleLine)
        return 1;
    return parameters->GetAxisSelection();
}

void CBOResultsCalculator::TakeModes(const CBOResultsParameters& parameters)
{
    m_referenceMode = parameters.GetReferenceMode();
    m_zeroMode = parameters.GetZeroMode();
    m_pointResultMode = parameters.GetPointResultMode();
    // Passing these parameters makes the selection follow them rather than the work's.
    m_axisSelection = ReadAxisSelection(m_grid, &parameters);
}

int CBOResultsCalculator::ReadParameters()
{
    if (CBOResultsParameters* parameters = WorkParameters(m_grid))
        ListenToParameters(parameters);
    if (!m_parameters)
    {
        // m_pointResultMode is left as it was in this fallback.
        m_referenceMode = 1;
        m_zeroMode = 1;
        m_axisSelection = 1;
        return 1;
    }
    TakeModes(*m_parameters);
    // Answers 0 when parameters were given but no grid is followed.
    return m_grid ? m_grid->GetGridType() : 0;
}

void CBOResultsCalculator::SetParameters(CBOResultsParameters* parameters)
{
    ListenToParameters(parameters);
    // Null parameters stop the listening, but the modes keep their last values.
    if (parameters)
        TakeModes(*parameters);
}

void CBOResultsCalculator::Invalidate()
{
    for (int i = 0; i < AXES; ++i)
        m_computed[i] = false, m_changed[i] = true;
}

void CBOResultsCalculator::slotGridDeleted()
{
    // The plane is cleared with the grid, so every later query answers as it does without a grid.
    m_grid = nullptr;
    m_plane = nullptr;
}

void CBOResultsCalculator::slotGridChanged()
{
    Invalidate();
}

void CBOResultsCalculator::slotParamsChanged()
{
    ReadParameters();
    Invalidate();
}

void CBOResultsCalculator::Compute(int axis)
{
    const int i = Index(axis);
    // The flag is set first, so a call without a grid also counts as computed until the next
    // Invalidate.
    m_computed[i] = true;
    m_maximum[i] = m_minimum[i] = UNDEFINED_DOUBLE;
    m_relativeMaximum[i] = m_relativeMinimum[i] = UNDEFINED_DOUBLE;
    m_relativeDeviation[i] = m_deviation[i] = UNDEFINED_DOUBLE;
    // The means start at 0 and become undefined only without a grid. With a grid but no counted
    // point they stay 0 while the extremes stay undefined.
    m_mean[i] = m_relativeMean[i] = 0;
    // A single count is shared by both axes, so it holds the count of the axis computed last.
    m_pointCount = 0;
    if (!m_grid)
    {
        m_mean[i] = m_relativeMean[i] = UNDEFINED_DOUBLE;
        return;
    }
    // The extremes start at the float range's ends, so the first counted value replaces both.
    double maximum = -extremeStart, minimum = extremeStart;
    double relativeMaximum = -extremeStart, relativeMinimum = extremeStart;
    double sum = 0, squares = 0, relativeSum = 0, relativeSquares = 0;
    int count = 0, relativeCount = 0;
    for (CBOPoint* point : m_grid->GetPoints())
    {
        // Index i is used for the component, so axis 2 reads the same component as axis 1.
        const double v = ResultComponent(point->GetResult(m_pointResultMode), i);
        if (!point->IsUsed() || v == UNDEFINED_DOUBLE)
            continue;
        ++count;
        maximum = std::max(maximum, v);
        minimum = std::min(minimum, v);
        sum += v;
        squares += v * v;
        // Relative figures are gathered only under reference mode 2 with a plane; otherwise they
        // stay undefined.
        if (m_referenceMode != 2 || !m_plane)
            continue;
        const double h = m_plane->GetPlaneValue(point, m_pointResultMode, axis);
        if (h == UNDEFINED_DOUBLE)
            continue;
        const double t = v - h;
        ++relativeCount;
        relativeMaximum = std::max(relativeMaximum, t);
        relativeMinimum = std::min(relativeMinimum, t);
        relativeSum += t;
        relativeSquares += t * t;
    }
    m_pointCount = count;
    if (count > 0)
    {
        m_maximum[i] = maximum;
        m_minimum[i] = minimum;
        m_mean[i] = sum / count;
        // Population variance as mean of squares less squared mean. Example: values 1 and 3 give
        // 10/2 - 2² = 1, a deviation of 1.
        m_deviation[i] = RootOfVariance(squares / count - m_mean[i] * m_mean[i]);
    }
    // The deviations have their own count: a point without plane height
    // adds nothing to them.
    if (relativeCount > 0)
    {
        m_relativeMaximum[i] = relativeMaximum;
        m_relativeMinimum[i] = relativeMinimum;
        m_relativeMean[i] = relativeSum / relativeCount;
        m_relativeDeviation[i] =
            RootOfVariance(relativeSquares / relativeCount - m_relativeMean[i] * m_relativeMean[i]);
    }
}

void CBOResultsCalculator::EnsureComputed(int axis)
{
    // Axes 1 and 2 share one flag, so computing either serves both.
    if (!m_computed[Index(axis)])
        Compute(axis);
}

double CBOResultsCalculator::Minimum(int axis) const
{
    const int i = Index(axis);
    return m_referenceMode == 2 ? m_relativeMinimum[i] : m_minimum[i];
}

double CBOResultsCalculator::Maximum(int axis) const
{
    const int i = Index(axis);
    return m_referenceMode == 2 ? m_relativeMaximum[i] : m_maximum[i];
}

double CBOResultsCalculator::Mean(int axis) const
{
    const int i = Index(axis);
    return m_referenceMode == 2 ? m_relativeMean[i] : m_mean[i];
}

double CBOResultsCalculator::ZeroOffset(int axis) const
{
    switch (m_zeroMode)
    {
    case 2:
        // The offset comes from the chosen figures, so under reference mode 2 it is the relative
        // minimum.
        return Minimum(axis);
    case 3:
        return Maximum(axis);
    default:
        return 0;
    }
}

double CBOResultsCalculator::AfterZeroMode(int axis, double figure) const
{
    // Other zero modes show nothing.
    if (m_zeroMode < 1 || m_zeroMode > 3)
        return UNDEFINED_DOUBLE;
    // Example: zero mode 2 with minimum 0.3 and maximum 1.1 shows a minimum of 0 and a maximum of
    // 0.8.
    return DefinedDifference(figure, ZeroOffset(axis));
}

double CBOResultsCalculator::GetMinimum(int axis)
{
    EnsureComputed(axis);
    if (m_maximum[Index(axis)] == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    return AfterZeroMode(axis, Minimum(axis));
}

double CBOResultsCalculator::GetMaximum(int axis)
{
    EnsureComputed(axis);
    if (m_minimum[Index(axis)] == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    return AfterZeroMode(axis, Maximum(axis));
}

double CBOResultsCalculator::GetMean(int axis)
{
    EnsureComputed(axis);
    // The extremes are checked because Compute leaves a mean of 0, not undefined, when no point
    // counted.
    if (Minimum(axis) == UNDEFINED_DOUBLE || Maximum(axis) == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    return AfterZeroMode(axis, Mean(axis));
}

double CBOResultsCalculator::GetFlatness(int axis)
{
    EnsureComputed(axis);
    // No zero offset: it cancels in the difference, so the flatness is the same in every zero
    // mode, for example 1.1 - 0.3 = 0.8.
    return DefinedDifference(Maximum(axis), Minimum(axis));
}

double CBOResultsCalculator::GetDeviation(int axis)
{
    EnsureComputed(axis);
    const int i = Index(axis);
    // A shift does not change a spread, so the zero mode is not applied.
    return m_referenceMode == 2 ? m_relativeDeviation[i] : m_deviation[i];
}

double CBOResultsCalculator::GetMaxAbsolute(int axis)
{
    EnsureComputed(axis);
    if (!m_grid || m_maximum[Index(axis)] == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    double largest = UNDEFINED_DOUBLE;
    // Takes both figures after the zero mode. Example: -0.5 and 0.2 give 0.5.
    for (const double figure : {GetMinimum(axis), GetMaximum(axis)})
    {
        if (figure != UNDEFINED_DOUBLE)
            largest = std::max(largest == UNDEFINED_DOUBLE ? 0.0 : largest, std::abs(figure));
    }
    return largest;
}

double CBOResultsCalculator::TakeMaxAbsolute(int axis)
{
    // Only this index is cleared; HasChanged stays true until both axes have been taken.
    m_changed[Index(axis)] = false;
    return GetMaxAbsolute(axis);
}

bool CBOResultsCalculator::GetPointValue(CBOPoint* point, double& out, int axis)
{
    // A plane is needed under every reference mode, not only mode 2.
    if (!m_grid || !m_plane || !point)
        return false;
    double v = ResultComponent(point->GetResult(m_pointResultMode), Index(axis));
    if (!point->IsUsed() || v == UNDEFINED_DOUBLE)
        return false;
    if (m_referenceMode == 2)
        v = DefinedDifference(v, m_plane->GetPlaneValue(point, m_pointResultMode, axis));
    if (m_zeroMode == 2 || m_zeroMode == 3)
    {
        // The offset needs the figures, so this may run Compute for the axis first.
        EnsureComputed(axis);
        v = DefinedDifference(v, ZeroOffset(axis));
    }
    out = v;
    return true;
}

bool CBOResultsCalculator::GetPointValueAsCBValue(CBOPoint* point, CBValue& out, int axis)
{
    // The type and the undefined value are set before any check, so every false answer leaves an
    // undefined fine length.
    out.SetValueType(CBBaseValue::TypeFineLength);
    out.SetUndefined();
    if (!m_grid || !m_plane)
        return false;
    double value = UNDEFINED_DOUBLE;
    const bool found = GetPointValue(point, value, axis);
    out.SetValue(found ? value : UNDEFINED_DOUBLE);
    return found;
}

bool CBOResultsCalculator::GetPointValueAt(int column, int row, double& out, int axis)
{
    return GetPointValue(m_grid ? m_grid->GetPoint(column, row) : nullptr, out, axis);
}

bool CBOResultsCalculator::GetPointValueAsCBValueAt(int column, int row, CBValue& out, int axis)
{
    return GetPointValueAsCBValue(m_grid ? m_grid->GetPoint(column, row) : nullptr, out, axis);
}

bool CBOResultsCalculator::GetPointText(CBOPoint* point, QString& out, int axis)
{
    CBValue value;
    const bool found = GetPointValueAsCBValue(point, value, axis);
    // A found but undefined value is formatted as the undefined text too, since FormatValue checks
    // IsDefined.
    out = found ? FormatValue(value) : value.GetUndefinedText();
    return found;
}

bool CBOResultsCalculator::GetPointTextAt(int column, int row, QString& out, int axis)
{
    return GetPointText(m_grid ? m_grid->GetPoint(column, row) : nullptr, out, axis);
}

QString CBOResultsCalculator::FormatValue(const CBValue& value)
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!value.IsDefined() || !settings)
        return QString::fromLatin1(UNDEFINED_TEXT);
    const int unit = value.GetLengthUnit();
    int decimals = CQVUnit::GetFineLengthDecimals(unit);
    // Example: a mm unit whose decimals are 3 shows 4 when the extra decimal setting is on.
    if (unit == CQVUnit::UnitMm &&
        settings->GetBool(CBOBusinessSettingsModel::FlatnessKeyExtraDecimal))
        ++decimals;
    return QString::asprintf("%.*f", decimals, value.GetDisplayValue());
}

QString CBOResultsCalculator::FormatLength(double mm)
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (mm == UNDEFINED_DOUBLE || !settings)
        return QString::fromLatin1(UNDEFINED_TEXT);
    const bool metric = settings->GetUnitSystem() != CQVUnit::UnitInchMils &&
                        settings->GetUnitSystem() != CQVUnit::UnitInchThou;
    int decimals = metric ? 2 : 1;
    if (settings->GetBool(CBOBusinessSettingsModel::FlatnessKeyExtraDecimal))
        ++decimals;
    // Example: 0.0254 mm shows as 1.0 in a mils system, or 1.00 with the extra decimal.
    return QString::asprintf("%.*f", decimals, metric ? mm : mm / mmPerMil);
}

CBOTolerance* CBOResultsCalculator::SelectedTolerance() const
{
    return m_grid ? m_grid->GetToleranceTable().GetTolerance(int(m_grid->GetSelectedTolerance()))
                  : nullptr;
}

int CBOResultsCalculator::GetPointToleranceClass(CBOPoint* point, int axis)
{
    // The axis must match the selection unless the selection is 2. Example: with selection 1, axis
    // 0 answers -1.
    if (!m_grid || (axis != m_axisSelection && m_axisSelection != 2))
        return -1;
    CBOTolerance* tolerance = SelectedTolerance();
    if (!tolerance)
        return -1;
    double y = UNDEFINED_DOUBLE;
    double x = UNDEFINED_DOUBLE;
    // Axes 1 and 2 need the y value and axes 0 and 2 the x value; a missing one answers -1 before
    // the tolerance is asked.
    if (axis != 0 && !GetPointValue(point, y, 1))
        return -1;
    if ((axis == 0 || axis == 2) && !GetPointValue(point, x, 0))
        return -1;
    return tolerance->GetToleranceClassXy(y, x, axis);
}

int CBOResultsCalculator::GetPointToleranceClassAt(int column, int row, int axis)
{
    if (!m_grid)
        return -1;
    CBOPoint* point = m_grid->GetPoint(column, row);
    return point ? GetPointToleranceClass(point, axis) : -1;
}

int CBOResultsCalculator::GetValueToleranceClass(double value, int axis)
{
    if (!m_grid)
        return -1;
    EnsureComputed(axis);
    CBOTolerance* tolerance = SelectedTolerance();
    return tolerance ? tolerance->GetToleranceClass(value, axis) : -1;
}

int CBOResultsCalculator::GetValuesToleranceClass(double y, double x)
{
    if (!m_grid)
        return -1;
    EnsureComputed(1);
    EnsureComputed(0);
    CBOTolerance* tolerance = SelectedTolerance();
    // The grid's own axis selection decides which of the two values the tolerance uses.
    return tolerance ? tolerance->GetToleranceClassXy(y, x, m_axisSelection) : -1;
}
