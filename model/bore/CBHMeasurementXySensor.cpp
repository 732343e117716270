/*
 * Base for measurements taken with a sensor. It holds the temperature, basement angle and extend
 * vector, and it owns a laser drift and a measuring unit whose modified, error and archive state
 * follow this object. The extend capture runs in order: StartExtend clears it, CaptureExtendPoint
 * records a first and then a second point, and ApplyExtend adds their difference to the extend
 * vector. The drift correction comes from the laser drift and is applied to the result, after
 * which ApplyDirection may negate X.
 */
#include "CBHMeasurementXySensor.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

namespace
{
const CBHMeasurementXySensor* AsSensor(const CBHMeasurementXy* measurement)
{
    return qobject_cast<const CBHMeasurementXySensor*>(measurement);
}

// Only UnitMetric counts as metric here. Every other unit system, system 0 included, is shown in
// mils.
bool IsMetric()
{
    return CBBusinessSettings::GetInstance()->GetUnitSystem() == CQVUnit::UnitMetric;
}

double FineLengthDisplay(double mm)
{
    return IsMetric() ? mm : CQVUnit::Mm2Mils(mm);
}

// Shown with one decimal more than the system's fine length decimals.
QString FineLengthText(double display)
{
    if (display == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    const int system = CBBusinessSettings::GetInstance()->GetUnitSystem();
    return CQVDouble::ToString(display, CQVUnit::GetSystemFineLengthDecimals(system) + 1);
}

// The angle and the enabled flag are ignored, so a zero vector with any angle still counts as
// zero.
bool IsZero(const CBMeasuredPoint& point)
{
    return point.GetValue1() == 0.0 && point.GetValue2() == 0.0 && point.GetValue3() == 0.0 &&
           point.GetValue4() == 0.0;
}
}

CBHMeasurementXySensor::CBHMeasurementXySensor(QObject* parent, const char* name)
    : CBHMeasurementXy(parent, name), m_measuringUnit(nullptr)
{
    Init();
}

CBHMeasurementXySensor::CBHMeasurementXySensor(const CBHMeasurementXy* other, QObject* parent,
                                               const char* name)
    : CBHMeasurementXy(other, parent, name),
      m_laserDrift(AsSensor(other) ? &AsSensor(other)->m_laserDrift : nullptr),
      m_measuringUnit(AsSensor(other) ? &AsSensor(other)->m_measuringUnit : nullptr)
{
    Init();
    const CBHMeasurementXySensor* sensor = AsSensor(other);
    if (!sensor)
        return;
    m_basementAngle = sensor->m_basementAngle;
    m_extendVector = sensor->m_extendVector;
    // Init has already connected the temperature to signalChildModified. The blocker keeps this
    // copy from emitting that signal during construction.
    const QSignalBlocker quiet(m_temperature);
    m_temperature = sensor->m_temperature;
}

void CBHMeasurementXySensor::Init()
{
    m_temperature.SetValueType(CBBaseValue::TypeTemperature);
    // A change in any of the three children surfaces as signalChildModified, not as
    // signalModified.
    connect(&m_laserDrift, &CBObject::signalModified, this, &CBObject::signalChildModified);
    connect(&m_measuringUnit, &CBObject::signalModified, this, &CBObject::signalChildModified);
    connect(&m_temperature, &CBBaseValue::signalModified, this, &CBObject::signalChildModified);
}

int CBHMeasurementXySensor::GetClassId()
{
    return ClassId::CBHMeasurementXySensor;
}

void CBHMeasurementXySensor::SetModified(unsigned bits, bool deep)
{
    CBHMeasurementXy::SetModified(bits, deep);
    if (!deep)
        return;
    m_laserDrift.SetModified(bits, deep);
    m_measuringUnit.SetModified(bits, deep);
}

void CBHMeasurementXySensor::ClearModified(bool deep)
{
    CBHMeasurementXy::ClearModified(deep);
    if (!deep)
        return;
    m_laserDrift.ClearModified(deep);
    m_measuringUnit.ClearModified(deep);
}

void CBHMeasurementXySensor::ClearError(bool deep)
{
    CBHMeasurementXy::ClearError(deep);
    if (!deep)
        return;
    m_laserDrift.ClearError(deep);
    m_measuringUnit.ClearError(deep);
}

int CBHMeasurementXySensor::GetLastError(bool clear)
{
    // Base, drift, then measuring unit. Once one reports an error, the ones after it are neither
    // read nor cleared.
    if (const int error = CBHMeasurementXy::GetLastError(clear))
        return error;
    if (const int error = m_laserDrift.GetLastError(clear))
        return error;
    return m_measuringUnit.GetLastError(clear);
}

bool CBHMeasurementXySensor::Serialize(CBArchive& ar)
{
    // The frame of this class whatever the kind: every sensor kind nests it.
    if (!BeginObject(ar, ClassId::CBHMeasurementXySensor) || !CBHMeasurementXy::Serialize(ar))
        return false;
    // After the base frame come the temperature, the basement angle, the extend vector, the drift
    // and the measuring unit. Reading must follow this same order.
    if (ar.IsReading())
        ar >> m_temperature >> m_basementAngle;
    else
        ar << m_temperature << m_basementAngle;
    if (!m_extendVector.Serialize(ar) || !m_laserDrift.Serialize(ar) ||
        !m_measuringUnit.Serialize(ar))
        return false;
    EndObject(ar, ClassId::CBHMeasurementXySensor);
    return ar.IsOk();
}

bool CBHMeasurementXySensor::IsSensorMeasurement()
{
    return true;
}

void CBHMeasurementXySensor::Reset()
{
    // The children and the capture are reset before the base Reset. One signalModified follows at
    // the end. The basement angle is kept.
    m_laserDrift.Reset();
    m_measuringUnit.Reset();
    m_extendVector.Clear();
    m_temperature.SetUndefined();
    ClearExtendCapture();
    CBHMeasurementXy::Reset();
    emit signalModified();
}

void CBHMeasurementXySensor::ClearExtendCapture()
{
    s_capturePending = false;
    s_firstCapture.Clear();
    // Value1 is set to the undefined mark after Clear so that both captures read as not defined.
    s_firstCapture.SetValue1(UNDEFINED_DOUBLE);
    s_secondCapture.Clear();
    s_secondCapture.SetValue1(UNDEFINED_DOUBLE);
}

bool CBHMeasurementXySensor::StartExtend()
{
    if (!CanExtend())
        return false;
    ClearExtendCapture();
    emit signalModified();
    return true;
}

bool CBHMeasurementXySensor::CaptureExtendPoint(const CBMeasuredPoint& point)
{
    if (!CanExtend() || !point.IsDefined(false))
        return false;
    // The first call stores the first capture. Each later call replaces the second capture, so
    // repeated captures keep only the most recent second point.
    if (!s_capturePending)
    {
        s_firstCapture = point;
        s_capturePending = true;
    }
    else if (s_firstCapture.IsDefined(false))
    {
        s_secondCapture = point;
    }
    else
    {
        // Pending with an undefined first capture: the point is neither stored nor signalled, yet
        // true is returned.
        return true;
    }
    emit signalModified();
    return true;
}

void CBHMeasurementXySensor::ApplyExtend()
{
    // Without a complete second capture there is no difference to add: the
    // first capture alone would shift the vector by the undefined mark.
    if (!CanExtend() || !s_capturePending || !s_secondCapture.IsDefined(false))
        return;
    m_extendVector += CaptureDifference();
    // The captures stay stored, but once pending ends GetExtendVector returns the stored vector
    // again.
    s_capturePending = false;
    emit signalModified();
}

bool CBHMeasurementXySensor::CanExtend()
{
    // Extending is refused here, so every extend step does nothing unless a kind overrides this,
    // as the oval does.
    return false;
}

void CBHMeasurementXySensor::Assign(const CBHMeasurementXySensor& other)
{
    // The extend capture is not part of the assignment.
    m_basementAngle = other.m_basementAngle;
    m_temperature = other.m_temperature;
    m_extendVector = other.m_extendVector;
    m_laserDrift = other.m_laserDrift;
    m_measuringUnit = other.m_measuringUnit;
    CBHMeasurementXy::Assign(other);
}

CBValue& CBHMeasurementXySensor::GetTemperature()
{
    return m_temperature;
}

double CBHMeasurementXySensor::GetBasementAngle() const
{
    return m_basementAngle;
}

void CBHMeasurementXySensor::SetBasementAngle(double degrees)
{
    if (ChangeField(m_basementAngle, degrees))
        emit signalModified();
}

CBHMeasuringUnit& CBHMeasurementXySensor::GetMeasuringUnit()
{
    return m_measuringUnit;
}

const CBHMeasuringUnit& CBHMeasurementXySensor::GetMeasuringUnit() const
{
    return m_measuringUnit;
}

CBHMeasurementLaserDrift& CBHMeasurementXySensor::GetLaserDrift()
{
    return m_laserDrift;
}

CBMeasuredPoint CBHMeasurementXySensor::GetExtendVector() const
{
    // While a capture is pending, the live capture difference is returned instead of the stored
    // vector. For example, first (1.0, 2.0) and second (0.4, 0.5) give (0.6, 1.5).
    if (!s_capturePending)
        return m_extendVector;
    return CaptureDifference();
}

void CBHMeasurementXySensor::SetExtendVector(const CBMeasuredPoint& vector)
{
    const CBMeasuredPoint& stored = m_extendVector;
    // Values, angle and enabled flag are compared one by one, so that signalModified is emitted
    // only when something changes.
    if (stored.GetValue1() == vector.GetValue1() && stored.GetValue2() == vector.GetValue2() &&
        stored.GetValue3() == vector.GetValue3() && stored.GetValue4() == vector.GetValue4() &&
        stored.GetAngle() == vector.GetAngle() && stored.IsEnabled() == vector.IsEnabled())
        return;
    m_extendVector = vector;
    emit signalModified();
}

CBMeasuredPoint CBHMeasurementXySensor::CaptureDifference()
{
    CBMeasuredPoint difference(s_firstCapture);
    difference -= s_secondCapture;
    // The angle is zeroed so the shift carries no rotation into a reading.
    difference.SetAngle(0.0);
    return difference;
}

bool CBHMeasurementXySensor::IsExtended() const
{
    return m_extendVector.IsDefined(false) && !IsZero(m_extendVector);
}

void CBHMeasurementXySensor::SetDriftStartPoint(const CBHTrendPoint& point)
{
    m_laserDrift.SetStartPoint(point);
}

void CBHMeasurementXySensor::SetDriftEndPoint(const CBHTrendPoint& point)
{
    m_laserDrift.SetEndPoint(point);
}

bool CBHMeasurementXySensor::HasDriftStartPoint() const
{
    return m_laserDrift.HasStartPoint();
}

bool CBHMeasurementXySensor::HasDriftEndPoint() const
{
    return m_laserDrift.HasEndPoint();
}

void CBHMeasurementXySensor::SetDriftEnabled(bool enabled)
{
    m_laserDrift.SetEnabled(enabled);
}

bool CBHMeasurementXySensor::IsDriftUsable() const
{
    return m_laserDrift.IsUsable();
}

bool CBHMeasurementXySensor::AddTrendPoint(const CBHTrendPoint& point)
{
    CBHLaserSetup* setup = GetLaserSetup();
    // False when no laser setup is attached.
    return setup && setup->AddTrendPoint(point);
}

bool CBHMeasurementXySensor::PrepareDrift()
{
    CBHLaserSetup* setup = GetLaserSetup();
    if (!setup)
        return false;
    // True only with a usable drift. Otherwise the setup's latest trend point, if there is one,
    // becomes the drift's start, and false is returned even then.
    if (m_laserDrift.IsUsable())
        return true;
    if (const CBHTrendPoint* last = setup->GetLastTrendPoint())
        m_laserDrift.SetStartPoint(*last);
    return false;
}

double CBHMeasurementXySensor::GetDriftMagnitude() const
{
    return m_laserDrift.GetDriftMagnitude();
}

double CBHMeasurementXySensor::GetDriftCorrection(int axis)
{
    const CBHResultXy correction = GetDriftCorrectedResult();
    // Axis 1 gives Y; any other axis gives X.
    return axis == 1 ? correction.GetY() : correction.GetX();
}

bool CBHMeasurementXySensor::IsDriftWithinLimit() const
{
    const double magnitude = GetDriftMagnitude();
    const CBHLaserSetup* setup = GetLaserSetup();
    // A missing magnitude, setup or limit does not count as a violation.
    if (magnitude == UNDEFINED_DOUBLE || !setup || !setup->GetDriftErrorLimit().IsDefined())
        return true;
    return magnitude <= setup->GetDriftErrorLimit().GetValue();
}

double CBHMeasurementXySensor::GetDriftMagnitudeDisplay() const
{
    return FineLengthDisplay(GetDriftMagnitude());
}

QString CBHMeasurementXySensor::GetDriftMagnitudeText() const
{
    return FineLengthText(GetDriftMagnitudeDisplay());
}

double CBHMeasurementXySensor::GetDriftCorrectionDisplay(int axis)
{
    return FineLengthDisplay(GetDriftCorrection(axis));
}

QString CBHMeasurementXySensor::GetDriftCorrectionText(int axis)
{
    return FineLengthText(GetDriftCorrectionDisplay(axis));
}

CBHResultXy CBHMeasurementXySensor::GetDriftCorrectedResult()
{
    // A default result is returned when the drift is not usable; ApplyDriftCorrection then skips
    // it as undefined.
    if (!m_laserDrift.IsUsable())
        return CBHResultXy();
    return m_laserDrift.GetCorrectionFor(this);
}

void CBHMeasurementXySensor::ApplyDriftCorrection()
{
    const CBHResultXy correction = GetDriftCorrectedResult();
    if (!m_result.IsDefined() || !correction.IsDefined())
        return;
    // The signs differ: X subtracts the correction and Y adds it. Result (0.50, 0.20) with
    // correction (0.05, 0.03) gives (0.45, 0.23).
    m_result.SetX(m_result.GetX() - correction.GetX());
    m_result.SetY(correction.GetY() + m_result.GetY());
}

void CBHMeasurementXySensor::ApplyDirection()
{
    const CBHLaserSetup* setup = GetLaserSetup();
    // X is negated only for a defined result under a setup whose direction is ControlSensorBehind.
    // Y is never changed here.
    if (m_result.IsDefined() && setup &&
        setup->GetDirection() == CBHLaserSetup::ControlSensorBehind)
        m_result.SetX(-m_result.GetX());
}
