/*
 * A sensor measurement that owns a CBEllipse. It hands point handling and fitting to the ellipse
 * and adds offset correction, basement-angle turning, quality grading and unit conversion on top.
 * Init connects the ellipse's signalModified, so each ellipse change becomes a measurement change;
 * copying and reading hold that connection back with a QSignalBlocker. Modified and error state
 * pass down to the ellipse when deep is asked for. CBQuality grades the enabled point count and
 * the angle range under the class id and the measurement mode, while the 0-to-2 classes compare
 * the same figures against limits from the business settings.
 */
#include "CBEllipseMeasurement.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBQuality.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <QSignalBlocker>

namespace
{
// Quality criteria and levels of the grading.
constexpr int criterionRotation = 1;
// GetQuality and GetQualityWeight share these criterion numbers; criterionAll asks for the
// weighted combination.
constexpr int criterionPointCount = 2;
constexpr int criterionAll = 15;
constexpr int level1 = 1;
constexpr int level2 = 2;

// The two weights add up to 1.
constexpr double rotationWeight = 0.6;
constexpr double pointCountWeight = 0.4;

// Falls back to metric when no settings instance exists, so unit conversion also works without
// settings.
int UnitSystem()
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    return settings ? settings->GetUnitSystem() : static_cast<int>(CQVUnit::UnitMetric);
}
}

CBEllipseMeasurement::CBEllipseMeasurement(QObject* parent, const char* name)
    : CBSensorBaseMeasurement(parent, name)
{
    Init();
}

CBEllipseMeasurement::CBEllipseMeasurement(const CBEllipseMeasurement* source, QObject* parent,
                                           const char* name)
    : CBSensorBaseMeasurement(source, parent, name)
{
    Init();
    if (!source)
        return;
    // Init has already connected the ellipse, so the blocker is what keeps the copied ellipse from
    // signalling.
    const QSignalBlocker quiet(m_ellipse);
    CopyFrom(*source);
}

void CBEllipseMeasurement::Init()
{
    connect(&m_ellipse, &CBObject::signalModified, this, &CBObject::signalModified);
}

void CBEllipseMeasurement::CopyFrom(const CBEllipseMeasurement& other)
{
    m_offsetPoint = other.m_offsetPoint;
    m_offsetMode = other.m_offsetMode;
    m_ellipse = other.m_ellipse;
    m_trainBasementAngle = other.m_trainBasementAngle;
}

int CBEllipseMeasurement::GetClassId()
{
    return ClassId::CBEllipseMeasurement;
}

void CBEllipseMeasurement::SetModified(unsigned bits, bool deep)
{
    CBSensorBaseMeasurement::SetModified(bits, deep);
    // Deep calls reach the ellipse, while shallow ones touch only the measurement's own state;
    // ClearModified and ClearError below follow the same rule.
    if (deep)
        m_ellipse.SetModified(bits, deep);
}

void CBEllipseMeasurement::ClearModified(bool deep)
{
    CBSensorBaseMeasurement::ClearModified(deep);
    if (deep)
        m_ellipse.ClearModified(deep);
}

void CBEllipseMeasurement::ClearError(bool deep)
{
    CBSensorBaseMeasurement::ClearError(deep);
    if (deep)
        m_ellipse.ClearError(deep);
}

int CBEllipseMeasurement::GetLastError(bool clear)
{
    // The measurement's own error wins. The ellipse is asked, and cleared when clear is set, only
    // when the base reports 0, so an own error leaves the ellipse's error untouched.
    if (const int own = CBSensorBaseMeasurement::GetLastError(clear))
        return own;
    return m_ellipse.GetLastError(clear);
}

bool CBEllipseMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBEllipseMeasurement))
        return false;
    // The base's return value is not used; the result rests on the ellipse's result and the
    // archive state.
    CBSensorBaseMeasurement::Serialize(ar);
    if (ar.IsReading())
        ar >> m_trainBasementAngle >> m_offsetMode;
    else
        ar << m_trainBasementAngle << m_offsetMode;
    m_offsetPoint.Serialize(ar);
    bool ellipse = false;
    {
        // Reading stores the points directly: no change of the measurement.
        const QSignalBlocker quiet(m_ellipse);
        ellipse = m_ellipse.Serialize(ar);
    }
    EndObject(ar, ClassId::CBEllipseMeasurement);
    return ellipse && ar.IsOk();
}

int CBEllipseMeasurement::GetState()
{
    return 0;
}

void CBEllipseMeasurement::Reset()
{
    // The ellipse is cleared before the base reset, and its change reaches observers through the
    // connection. One more signal follows at the end.
    m_ellipse.Clear();
    CBSensorBaseMeasurement::Reset();
    m_offsetMode = false;
    emit signalModified();
}

bool CBEllipseMeasurement::Check()
{
    // An uncalculated ellipse fails here, so the base check runs only on a measurement that has a
    // fit.
    if (!m_ellipse.IsCalculated())
    {
        RaiseError(ErrorCode::ResultCheck, MessageId::EllipseMeasurementNotCalculated,
                   QStringLiteral("Check"), QString());
        return false;
    }
    return CBSensorBaseMeasurement::Check();
}

bool CBEllipseMeasurement::IsEllipseMeasurement()
{
    return true;
}

int CBEllipseMeasurement::GetQualityClass(int criterion)
{
    return CBQuality::GetQualityLevel(GetQuality(criterion));
}

double CBEllipseMeasurement::GetQuality(int criterion)
{
    switch (criterion)
    {
    case criterionPointCount:
        return PointCountQuality();
    case criterionRotation:
        return RotationQuality();
    case criterionAll:
        return CombinedQuality(PointCountQuality(), RotationQuality());
    default:
        // Unknown criteria combine two zero grades.
        return CombinedQuality(0.0, 0.0);
    }
}

double CBEllipseMeasurement::PointCountQuality()
{
    // Only enabled points are graded.
    return CBQuality::GradePointCount(GetMeasuredPointCount(false), GetClassId(),
                                      GetMeasurementMode());
}

double CBEllipseMeasurement::RotationQuality()
{
    return CBQuality::GradeFigure(criterionRotation, GetAngleRange(false), GetClassId(),
                                  GetMeasurementMode());
}

double CBEllipseMeasurement::CombinedQuality(double pointCount, double rotation)
{
    return CBQuality::Combine({{pointCount, GetQualityWeight(criterionPointCount)},
                               {rotation, GetQualityWeight(criterionRotation)}});
}

CBEllipseMeasurement& CBEllipseMeasurement::operator=(const CBEllipseMeasurement& other)
{
    // Unlike the copy constructor, nothing is blocked here, so the ellipse assignment's own signal
    // is forwarded as well. The own part is copied and signalled before the base assignment runs.
    CopyFrom(other);
    emit signalModified();
    CBSensorBaseMeasurement::operator=(other);
    return *this;
}

double CBEllipseMeasurement::GetSensorDistanceCorrection()
{
    return 0.0;
}

void CBEllipseMeasurement::SetOffsetPoint(const CBMeasuredPoint& point)
{
    m_offsetPoint = point;
    m_offsetMode = true;
    emit signalModified();
}

bool CBEllipseMeasurement::IsOffsetMode()
{
    return m_offsetMode;
}

CBMeasuredPoint* CBEllipseMeasurement::GetOffsetPoint()
{
    return &m_offsetPoint;
}

void CBEllipseMeasurement::ResetOffsetPoint()
{
    m_offsetPoint.Reset();
}

int CBEllipseMeasurement::GetMeasuredPointCount(bool includeDisabled)
{
    return m_ellipse.GetPointCount(includeDisabled);
}

int CBEllipseMeasurement::GetPointCountClass()
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!settings)
        return 0;
    const int count = GetMeasuredPointCount(false);
    const int mode = GetMeasurementMode();
    // For example, with limits of 8 for level 1 and 12 for level 2, ten enabled points give class
    // 1 and twelve give class 2.
    if (count >= settings->GetPointCountClassLimit(mode, level2))
        return 2;
    if (count >= settings->GetPointCountClassLimit(mode, level1))
        return 1;
    return 0;
}

double CBEllipseMeasurement::GetRequiredAngleRange()
{
    // Unlike the class getters, this uses GetInstance rather than PeekInstance and does not test
    // for a missing settings instance.
    return CBBusinessSettings::GetInstance()->GetAngleClassLimit(GetMeasurementMode(), level1);
}

void CBEllipseMeasurement::ClearEllipse()
{
    m_ellipse.Clear();
}

double CBEllipseMeasurement::GetQualityWeight(int criterion)
{
    switch (criterion)
    {
    case criterionRotation:
        return rotationWeight;
    case criterionPointCount:
        return pointCountWeight;
    default:
        return 0.0;
    }
}

CBMeasuredPoint* CBEllipseMeasurement::AddMeasuredPoint(double value1, double value2,
                                                        double value3, double value4,
                                                        double angleDeg)
{
    // Each reading is shifted by the offset point's matching reading. For example, value2 of 0.12
    // with an offset of -0.02 is stored as 0.10.
    if (m_offsetMode)
    {
        value1 = DefinedSum(value1, m_offsetPoint.GetValue1());
        value2 = DefinedSum(value2, m_offsetPoint.GetValue2());
        value3 = DefinedSum(value3, m_offsetPoint.GetValue3());
        value4 = DefinedSum(value4, m_offsetPoint.GetValue4());
    }
    if (HasTrainBasementAngle())
        angleDeg = DefinedSum(angleDeg, m_trainBasementAngle);
    CBMeasuredPoint* point = m_ellipse.AddMeasuredPoint(value1, value2, value3, value4, angleDeg);
    if (!point)
        SetError(m_ellipse.GetError(true));
    emit signalModified();
    return point;
}

bool CBEllipseMeasurement::RemoveMeasuredPoint(CBMeasuredPoint* point)
{
    return m_ellipse.RemoveMeasuredPoint(point);
}

bool CBEllipseMeasurement::RemoveMeasuredPointAt(int index)
{
    return m_ellipse.RemoveMeasuredPointAt(index);
}

CBMeasuredPoint* CBEllipseMeasurement::GetMeasuredPoint(int index)
{
    return m_ellipse.GetMeasuredPoint(index);
}

double CBEllipseMeasurement::GetAngleRange(bool includeDisabled)
{
    return m_ellipse.GetAngleRange(includeDisabled);
}

int CBEllipseMeasurement::GetAngleClass(double range)
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!settings)
        return 0;
    const int mode = GetMeasurementMode();
    if (range >= settings->GetAngleClassLimit(mode, level2))
        return 2;
    if (range >= settings->GetAngleClassLimit(mode, level1))
        return 1;
    return 0;
}

int CBEllipseMeasurement::GetAngleRangeClass(bool includeDisabled)
{
    return GetAngleClass(GetAngleRange(includeDisabled));
}

void CBEllipseMeasurement::SetTrainBasementAngle(double degrees)
{
    // An equal value returns without a signal.
    if (degrees == m_trainBasementAngle)
        return;
    m_trainBasementAngle = degrees;
    emit signalModified();
}

double CBEllipseMeasurement::GetTrainBasementAngle() const
{
    return m_trainBasementAngle;
}

const CBEllipse& CBEllipseMeasurement::GetEllipse() const
{
    return m_ellipse;
}

bool CBEllipseMeasurement::HasTrainBasementAngle() const
{
    // Since 0 means none, a basement angle of exactly 0 cannot be told apart from having none.
    return m_trainBasementAngle != 0.0;
}

bool CBEllipseMeasurement::Calculate(bool force)
{
    // A calculated ellipse is kept unless force is set, so repeated calls do no work.
    if (m_ellipse.IsCalculated() && !force)
        return true;
    // Both error states are cleared shallowly before fitting, so a new error is not mixed up with
    // an old one.
    CBSensorBaseMeasurement::ClearError(false);
    m_ellipse.ClearError(false);
    if (!m_ellipse.Calculate())
        SetError(m_ellipse.GetError(true));
    return true;
}

double CBEllipseMeasurement::GetStandardDeviation()
{
    const double deviation = m_ellipse.GetStandardDeviation();
    // Mm2Mils keeps the undefined value undefined.
    return UnitSystem() == CQVUnit::UnitMetric ? deviation : CQVUnit::Mm2Mils(deviation);
}

QString CBEllipseMeasurement::GetStandardDeviationText()
{
    const double deviation = GetStandardDeviation();
    if (deviation == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    // For example, a system with 2 fine-length decimals prints 3, so 0.0123 shows as 0.012.
    const int decimals = CQVUnit::GetSystemFineLengthDecimals(UnitSystem()) + 1;
    return QStringLiteral("%1").arg(deviation, 1, 'f', decimals);
}
