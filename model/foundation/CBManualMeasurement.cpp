/*
 * Keeps a manual measurement's angularity and offset for orientations 0 and 1 as four CBValue
 * objects. Each checks its length limit and forwards its change signal as the measurement's own.
 * The measurement reports a fixed kind, a complete state and a check that always passes. Values
 * arrive from the copying constructor, a file, assignment, or SetFromCoupling, where a coupling
 * turns a typed pair into angle and offset. Construction, copying and reading block this object's
 * signals so they are not reported as changes.
 */
#include "CBManualMeasurement.h"

#include "CBArchive.h"
#include "CBBaseCoupling.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "LimitCheck.h"
#include "Undefined.h"

#include <QSignalBlocker>

namespace
{
constexpr int manualKind = 2;
constexpr int manualMode = 5;
// Typed-in results are always complete.
constexpr int completeState = 3;
// The coupling's own result, not a target side or a tolerance level.
constexpr int couplingLevel = 0;
constexpr auto valueCheck = &CheckLimitKind<CBValidator::LimitLength, true, true>;

bool IsOrientation(int orientation)
{
    return orientation == 0 || orientation == 1;
}

double DefinedOrZero(double value)
{
    return value == UNDEFINED_DOUBLE ? 0.0 : value;
}
}

CBManualMeasurement::CBManualMeasurement(QObject* parent, const char* name)
    : CBBaseMeasurement(parent, name)
{
    Init();
    // The blocker covers only the mode setting, so constructing the measurement is not reported as
    // a modification.
    const QSignalBlocker quiet(this);
    SetMeasurementMode(manualMode);
}

CBManualMeasurement::CBManualMeasurement(const CBManualMeasurement* source, QObject* parent,
                                         const char* name)
    : CBBaseMeasurement(source, parent, name)
{
    Init();
    const QSignalBlocker quiet(this);
    if (!source)
        SetMeasurementMode(manualMode);
    else
        CopyValues(*source);
}

void CBManualMeasurement::Init()
{
    for (auto* values : {&m_angularity, &m_offset})
    {
        for (CBValue& value : *values)
        {
            value.SetValueType(CBBaseValue::TypeFineLength);
            value.SetValidator(valueCheck, this);
            value.SetValue(0.0);
            // The signal is connected only after the zero is set, so the initial value does not
            // reach signalModified.
            connect(&value, &CBBaseValue::signalModified, this, &CBObject::signalModified);
        }
    }
}

void CBManualMeasurement::CopyValues(const CBManualMeasurement& other)
{
    for (int o = 0; o < ORIENTATION_COUNT; ++o)
    {
        m_angularity[o] = other.m_angularity[o];
        m_offset[o] = other.m_offset[o];
    }
}

int CBManualMeasurement::GetClassId()
{
    return ClassId::CBManualMeasurement;
}

bool CBManualMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBManualMeasurement))
        return false;
    // The base frame comes first inside this frame, then the angularity pair and the offset pair,
    // in the same order when writing and reading.
    CBBaseMeasurement::Serialize(ar);
    if (ar.IsReading())
    {
        // Reading stores the values directly: no change of the measurement.
        const QSignalBlocker quiet(this);
        ar.ReadValues(m_angularity.data(), ORIENTATION_COUNT);
        ar.ReadValues(m_offset.data(), ORIENTATION_COUNT);
    }
    else
    {
        ar.WriteValues(m_angularity.data(), ORIENTATION_COUNT);
        ar.WriteValues(m_offset.data(), ORIENTATION_COUNT);
    }
    EndObject(ar, ClassId::CBManualMeasurement);
    return ar.IsOk();
}

int CBManualMeasurement::GetMeasurementType()
{
    return manualKind;
}

int CBManualMeasurement::GetState()
{
    return completeState;
}

bool CBManualMeasurement::Check()
{
    return true;
}

bool CBManualMeasurement::GetAngularity(double& value, int orientation)
{
    if (!IsOrientation(orientation))
    {
        // Besides returning false, the out-argument is set to undefined, so a caller that ignores
        // the result does not use a stale value.
        value = UNDEFINED_DOUBLE;
        return false;
    }
    value = m_angularity[orientation].GetValue();
    return true;
}

bool CBManualMeasurement::GetOffset(double& value, int orientation)
{
    if (!IsOrientation(orientation))
    {
        value = UNDEFINED_DOUBLE;
        return false;
    }
    value = m_offset[orientation].GetValue();
    return true;
}

void CBManualMeasurement::Reset()
{
    for (auto* values : {&m_angularity, &m_offset})
    {
        for (CBValue& value : *values)
            value.SetValue(0.0);
    }
    // One more signal fires here whether or not any of the four values changed.
    emit signalModified();
}

CBManualMeasurement& CBManualMeasurement::operator=(const CBManualMeasurement& other)
{
    CopyValues(other);
    // The values are copied before the base part, and a single signal follows both.
    CBBaseMeasurement::operator=(other);
    emit signalModified();
    return *this;
}

bool CBManualMeasurement::SetFromCoupling(double first, double second, int orientation,
                                          CBBaseCoupling* coupling)
{
    // A null coupling or an orientation other than 0 or 1 fails without setting an error.
    if (!coupling || !IsOrientation(orientation))
        return false;
    if (!coupling->Check() || !coupling->SetValues(first, second, orientation))
    {
        // The error is read with clear set, so the coupling gives it up as this measurement takes
        // it over through SetError, with no new ring entry.
        SetError(coupling->GetLastError(true));
        return false;
    }
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    // Level 0 asks for the coupling's own result.
    coupling->GetAngle(angle, orientation, couplingLevel);
    coupling->GetOffset(offset, orientation, couplingLevel);
    // Whatever the getters leave is stored, e.g. an angle still undefined after the call becomes
    // 0.
    m_angularity[orientation].SetValue(DefinedOrZero(angle));
    m_offset[orientation].SetValue(DefinedOrZero(offset));
    emit signalModified();
    return true;
}
