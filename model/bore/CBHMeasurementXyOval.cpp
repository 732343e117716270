/*
 * Implements the oval centre measurement on top of the sensor measurement. Each reading goes
 * through AddPoint, which shifts it by the extend vector, prepares the laser drift and passes it
 * to the ellipse member. Calculate then fits the ellipse, takes its centre and deviation as the
 * result, subtracts the drift correction and signs X by the laser direction. Modified-state, error
 * and archive calls go to the sensor base first and then to the ellipse. Quality comes from four
 * criteria graded against the mode and combined by weight.
 */
#include "CBHMeasurementXyOval.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBQuality.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <set>

namespace
{
// Quality criteria of the grading.
constexpr int criterionRotation = 1;
// The criterion values are single bits, and criterionAll is their sum 15. GetQuality matches exact
// values only, so a mix such as 3 falls to the default case.
constexpr int criterionPointCount = 2;
constexpr int criterionDeviation = 4;
constexpr int criterionCoveredAngle = 8;
constexpr int criterionAll = 15;

constexpr double pointCountWeight = 0.2;
constexpr double deviationWeight = 0.3;
constexpr double angleWeight = 0.25;

// The ellipse fit of the measurement needs at least this many points.
constexpr int fitPoints = 3;
// Mode 4 fits only readings at this many different angles at least.
constexpr int distinctAngles = 3;

// GetEllipseValue types.
enum EEllipseValue
{
    ValueSemiAxis1 = 0,
    ValueSemiAxis2 = 1,
    ValueExtentX = 2,
    ValueExtentY = 3,
    ValueCentreIm = 4,
    ValueSemiAxisDifference = 5,
    ValueExtentDifference = 6,
    ValueAngleRange = 7,
    ValueDriftCorrection = 8
};

// Null when the measurement is null or not an oval. The copy constructor relies on this to decide
// whether the ellipse and the mode can be taken over.
const CBHMeasurementXyOval* AsOval(const CBHMeasurementXy* measurement)
{
    return qobject_cast<const CBHMeasurementXyOval*>(measurement);
}

// The undefined mark passes through rather than being subtracted. For example, 5.0 and
// UNDEFINED_DOUBLE give UNDEFINED_DOUBLE, not a meaningless large difference.
double Difference(double a, double b)
{
    return a == UNDEFINED_DOUBLE || b == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : a - b;
}
} // namespace

CBHMeasurementXyOval::CBHMeasurementXyOval(QObject* parent, const char* name)
    : CBHMeasurementXySensor(parent, name), m_ellipse(this)
{
    Init();
}

CBHMeasurementXyOval::CBHMeasurementXyOval(const CBHMeasurementXy* other, QObject* parent,
                                           const char* name)
    : CBHMeasurementXySensor(other, parent, name),
      m_ellipse(AsOval(other) ? &AsOval(other)->m_ellipse : nullptr, this, "")
{
    Init();
    if (const CBHMeasurementXyOval* oval = AsOval(other))
        m_measurementMode = oval->m_measurementMode;
}

void CBHMeasurementXyOval::Init()
{
    // Any change of the ellipse is re-emitted as this measurement's own signalModified. Its
    // calculation invalidation goes to slotOvalInvalidated.
    connect(&m_ellipse, &CBObject::signalModified, this, &CBObject::signalModified);
    connect(&m_ellipse, &CBBaseEllipse::signalCalculateInvalidated, this,
            &CBHMeasurementXyOval::slotOvalInvalidated);
}

void CBHMeasurementXyOval::slotOvalInvalidated() {}

int CBHMeasurementXyOval::GetClassId()
{
    return ClassId::CBHMeasurementXyOval;
}

void CBHMeasurementXyOval::SetModified(unsigned bits, bool deep)
{
    // The base runs first. The ellipse follows only on a deep call, so a shallow call leaves the
    // ellipse's flags as they are.
    CBHMeasurementXySensor::SetModified(bits, deep);
    if (deep)
        m_ellipse.SetModified(bits, deep);
}

void CBHMeasurementXyOval::ClearModified(bool deep)
{
    CBHMeasurementXySensor::ClearModified(deep);
    if (deep)
        m_ellipse.ClearModified(deep);
}

void CBHMeasurementXyOval::ClearError(bool deep)
{
    CBHMeasurementXySensor::ClearError(deep);
    if (deep)
        m_ellipse.ClearError(deep);
}

int CBHMeasurementXyOval::GetLastError(bool clear)
{
    // The first non-zero error wins. When the sensor base reports one, the ellipse is not asked,
    // so with clear set the ellipse's error survives for a later call.
    if (const int error = CBHMeasurementXySensor::GetLastError(clear))
        return error;
    return m_ellipse.GetLastError(clear);
}

bool CBHMeasurementXyOval::Serialize(CBArchive& ar)
{
    // The read and write order must match: this frame, the sensor frame, the mode, the ellipse
    // frame. An early failure returns without EndObject.
    if (!BeginObject(ar, ClassId::CBHMeasurementXyOval) || !CBHMeasurementXySensor::Serialize(ar))
        return false;
    if (ar.IsReading())
        ar >> m_measurementMode;
    else
        ar << m_measurementMode;
    if (!m_ellipse.Serialize(ar))
        return false;
    EndObject(ar, ClassId::CBHMeasurementXyOval);
    return ar.IsOk();
}

int CBHMeasurementXyOval::GetKind()
{
    return KindOval;
}

int CBHMeasurementXyOval::GetMeasurementMode()
{
    return m_measurementMode;
}

void CBHMeasurementXyOval::Reset()
{
    // The base Reset emits signalModified before the ellipse is cleared and the mode is zeroed.
    // The last two changes send no signal of their own.
    CBHMeasurementXySensor::Reset();
    m_ellipse.Clear();
    m_measurementMode = 0;
}

int CBHMeasurementXyOval::GetQualityLevel(int criterion)
{
    return CBQuality::GetQualityLevel(GetQuality(criterion));
}

double CBHMeasurementXyOval::GetQuality(int criterion)
{
    switch (criterion)
    {
    case criterionPointCount:
        // GetPointCount(false) counts only enabled points. A disabled point does not help the
        // grade.
        return CBQuality::GradePointCount(GetPointCount(false), GetClassId(), GetMeasurementMode());
    case criterionRotation:
        return GradeFigure(criterionRotation, GetAngleRange(false));
    case criterionCoveredAngle:
        return GradeFigure(criterionCoveredAngle, GetCoveredAngle(false));
    case criterionDeviation:
        return GradeFigure(criterionDeviation, GetStandardDeviation());
    case criterionAll:
        // Each criterion is graded by a recursive call and paired with its weight for
        // CBQuality::Combine.
        return CBQuality::Combine({
            {GetQuality(criterionPointCount), GetQualityWeight(criterionPointCount)},
            {GetQuality(criterionRotation), GetQualityWeight(criterionRotation)},
            {GetQuality(criterionCoveredAngle), GetQualityWeight(criterionCoveredAngle)},
            {GetQuality(criterionDeviation), GetQualityWeight(criterionDeviation)},
        });
    default:
        // An unknown criterion combines four zero grades under the usual weights instead of
        // returning a plain zero.
        return CBQuality::Combine({{0.0, GetQualityWeight(criterionPointCount)},
                                   {0.0, GetQualityWeight(criterionRotation)},
                                   {0.0, GetQualityWeight(criterionCoveredAngle)},
                                   {0.0, GetQualityWeight(criterionDeviation)}});
    }
}

double CBHMeasurementXyOval::GradeFigure(int criterion, double figure)
{
    return CBQuality::GradeFigure(criterion, figure, GetClassId(), GetMeasurementMode());
}

void CBHMeasurementXyOval::Calculate()
{
    // The order matters. The fit is forced so the result is fresh, the drift correction works on
    // the unflipped result, and only then may ApplyDirection negate X.
    CalculateEllipse(true);
    ApplyDriftCorrection();
    ApplyDirection();
}

CBMeasuredPoint* CBHMeasurementXyOval::AddPoint(double value1, double value2, double value3,
                                                double value4, double angle)
{
    // The readings continue from where the sensor stood before it was moved;
    // an undefined reading stays undefined.
    CBMeasuredPoint reading(value1, value2, value3, value4, 0.0);
    if (CanExtend() && IsExtended())
    {
        const CBMeasuredPoint extend = GetExtendVector();
        if (extend.IsDefined(false))
            reading += extend;
    }
    // Until the laser drift is usable, every added reading makes the drift start at the setup's
    // latest trend point. The return value is not needed here.
    PrepareDrift();
    CBMeasuredPoint* point = m_ellipse.AddMeasuredPoint(
        reading.GetValue1(), reading.GetValue2(), reading.GetValue3(), reading.GetValue4(), angle);
    // The ellipse's error is fetched with clear set, so it moves to the measurement instead of
    // staying on the ellipse.
    if (!point)
        SetError(m_ellipse.GetLastError(true));
    return point;
}

bool CBHMeasurementXyOval::CanExtend()
{
    return true;
}

void CBHMeasurementXyOval::Assign(const CBHMeasurementXyOval& other)
{
    // The self-assignment guard keeps the ellipse from being assigned onto itself.
    if (&other == this)
        return;
    m_measurementMode = other.m_measurementMode;
    m_ellipse = other.m_ellipse;
    CBHMeasurementXySensor::Assign(other);
}

double CBHMeasurementXyOval::GetAngleRange(bool includeDisabled)
{
    return m_ellipse.GetAngleRange(includeDisabled);
}

double CBHMeasurementXyOval::GetCoveredAngle(bool includeDisabled)
{
    return m_ellipse.GetCoveredAngle(includeDisabled);
}

double CBHMeasurementXyOval::GetStandardDeviation()
{
    return m_ellipse.GetStandardDeviation();
}

bool CBHMeasurementXyOval::CalculateEllipse(bool force)
{
    // Without force, an ellipse that is already calculated keeps the current result untouched.
    if (m_ellipse.IsCalculated() && !force)
        return true;
    ClearError(false);
    m_ellipse.ClearError(false);
    // A mode 4 measurement with fewer than three distinct angles counts as unfinished, not failed.
    // The result is cleared and true is returned without fitting.
    if (m_measurementMode == MODE_DISTINCT_ANGLES && CountDistinctAngles() < distinctAngles)
    {
        m_result.SetUndefined();
        return true;
    }
    const bool fitted = m_ellipse.Calculate(fitPoints);
    if (!fitted)
        SetError(m_ellipse.GetLastError(true));
    // The centre is taken from the ellipse whether or not the fit succeeded. Only the deviation is
    // forced to undefined on failure.
    m_result.SetX(m_ellipse.GetCentreX());
    m_result.SetY(m_ellipse.GetCentreY());
    m_result.SetDeviation(fitted ? m_ellipse.GetStandardDeviation() : UNDEFINED_DOUBLE);
    return fitted;
}

int CBHMeasurementXyOval::CountDistinctAngles() const
{
    // The set removes only exactly equal doubles. Enabled angles 0, 90 and 90 give 2, which is
    // below distinctAngles, but 90.0 and 90.0001 count as two.
    std::set<double> angles;
    for (int i = 0; i < m_ellipse.GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = m_ellipse.GetMeasuredPoint(i);
        if (point->IsEnabled())
            angles.insert(point->GetAngle());
    }
    return static_cast<int>(angles.size());
}

double CBHMeasurementXyOval::GetEllipseValue(int type, bool y)
{
    double semiAxis1 = UNDEFINED_DOUBLE;
    double semiAxis2 = UNDEFINED_DOUBLE;
    double extentX = UNDEFINED_DOUBLE;
    double extentY = UNDEFINED_DOUBLE;
    // The four outputs start undefined, so a value GetAxes leaves untouched reads as undefined.
    // The fifth output is not wanted.
    m_ellipse.GetAxes(&semiAxis1, &semiAxis2, &extentX, &extentY, nullptr);
    switch (type)
    {
    case ValueSemiAxis1:
        return semiAxis1;
    case ValueSemiAxis2:
        return semiAxis2;
    case ValueExtentX:
        return extentX;
    case ValueExtentY:
        return extentY;
    case ValueCentreIm:
        return m_ellipse.GetParameter(CBHEllipse::ParameterCentreIm);
    case ValueSemiAxisDifference:
        return Difference(semiAxis1, semiAxis2);
    case ValueExtentDifference:
        return Difference(extentX, extentY);
    case ValueAngleRange:
        return GetAngleRange(false);
    case ValueDriftCorrection:
        // Only this type uses y, to choose the drift correction's Y over its X.
        return GetDriftCorrectedResult().GetValue(0, y);
    default:
        return UNDEFINED_DOUBLE;
    }
}

QString CBHMeasurementXyOval::GetEllipseValueText(int type, bool y)
{
    const double value = GetEllipseValue(type, y);
    // Undefined is checked before any formatting, so every type shows "---" while its value is
    // missing.
    if (value == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    if (type == ValueDriftCorrection)
        return GetDriftCorrectedResult().GetText(0, y);
    if (type == ValueAngleRange)
        return CQVDouble::ToString(value, CQVUnit::GetFineAngleDecimals(CQVUnit::UnitDegree));
    const int system = CBBusinessSettings::GetInstance()->GetUnitSystem();
    // Unit system 0 counts as millimetres here as well as UnitMetric. Any other system is
    // converted to mils before formatting.
    const bool millimetres = system == 0 || system == CQVUnit::UnitMetric;
    return CQVDouble::ToString(millimetres ? value : CQVUnit::Mm2Mils(value),
                               CQVUnit::GetSystemFineLengthDecimals(system));
}

double CBHMeasurementXyOval::GetQualityWeight(int criterion)
{
    switch (criterion)
    {
    case criterionPointCount:
        return pointCountWeight;
    case criterionDeviation:
        return deviationWeight;
    // The default also covers rotation, covered angle and any unknown criterion.
    default:
        return angleWeight;
    }
}

void CBHMeasurementXyOval::ResetEllipseFit()
{
    m_ellipse.ResetFit();
}

bool CBHMeasurementXyOval::SetMeasurementMode(int mode)
{
    // signalModified is emitted only when ChangeField reports that the mode actually changed.
    if (!ChangeField(m_measurementMode, mode))
        return false;
    emit signalModified();
    return true;
}

int CBHMeasurementXyOval::GetPointCount(bool all)
{
    return m_ellipse.GetPointCount(all);
}

CBMeasuredPoint* CBHMeasurementXyOval::GetPoint(int index)
{
    return m_ellipse.GetMeasuredPoint(index);
}

bool CBHMeasurementXyOval::RemovePoint(const CBMeasuredPoint* point)
{
    // The ellipse's removal takes a non-const pointer. The point is only looked up and removed,
    // not written through this cast.
    return m_ellipse.RemoveMeasuredPoint(const_cast<CBMeasuredPoint*>(point));
}

bool CBHMeasurementXyOval::RemovePoint(int index)
{
    return m_ellipse.RemoveMeasuredPointAt(index);
}

void CBHMeasurementXyOval::TogglePoint(int index)
{
    m_ellipse.ToggleMeasuredPoint(index);
}

CBHEllipse& CBHMeasurementXyOval::GetEllipse()
{
    return m_ellipse;
}

bool CBHMeasurementXyOval::SetAlgorithm(int algorithm)
{
    return m_ellipse.SetAlgorithm(algorithm);
}

int CBHMeasurementXyOval::GetAlgorithm() const
{
    return m_ellipse.GetAlgorithm();
}
