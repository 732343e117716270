/*
 * Keeps a tolerance's manual and automatic limits per axis, and keeps the threshold table in step
 * with whichever set is active. m_activeLimit points into this object's own arrays, so copying or
 * switching re-points it, and each change to an active limit ends in ComputeThresholds. Setters
 * signal only on a real change. Copying and reading set state without them.
 */
#include "CBOTolerance.h"

#include "CBArchive.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <cmath>

namespace
{
// Factors for thresholds 0 to 3; the fifth threshold is fixed at -1 and takes no factor.
constexpr double thresholdFactors[] = {1.0, 0.5, 0.25, 0.1};
} // namespace

CBOTolerance::CBOTolerance(QObject* parent, const char* name) : CBObject(parent, name)
{
    for (int axis = 0; axis < AXES; ++axis)
    {
        m_manualLimit[axis].SetValueType(CBBaseValue::TypeFineLength);
        m_automaticLimit[axis].SetValueType(CBBaseValue::TypeFineLength);
        m_activeLimit[axis] = &m_automaticLimit[axis];
    }
    ComputeThresholds();
}

CBOTolerance::CBOTolerance(const CBOTolerance* source, QObject* parent, const char* name)
    : CBOTolerance(parent, name)
{
    if (source)
        Assign(*source);
}

CBOTolerance& CBOTolerance::operator=(const CBOTolerance& source)
{
    if (&source == this)
        return *this;
    Assign(source);
    emit signalModified();
    return *this;
}

void CBOTolerance::Assign(const CBOTolerance& source)
{
    m_name = source.m_name;
    // The automatic limits to copy are the source's current ones.
    const_cast<CBOTolerance&>(source).UpdateAutomaticLimits();
    for (int axis = 0; axis < AXES; ++axis)
    {
        m_manualLimit[axis] = source.m_manualLimit[axis];
        m_automaticLimit[axis] = source.m_automaticLimit[axis];
    }
    // SetAutomatic re-points the active limits into this object's arrays even when the switch is
    // unchanged; signals are blocked so that the copy itself stays silent.
    const bool wasBlocked = blockSignals(true);
    SetAutomatic(source.m_automatic);
    blockSignals(wasBlocked);
    // Needed because SetAutomatic skips the threshold update when the switch did not change, yet
    // the copied limits may differ.
    ComputeThresholds();
}

int CBOTolerance::GetClassId()
{
    return ClassId::CBOTolerance;
}

bool CBOTolerance::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBOTolerance))
        return false;
    if (!CBObject::Serialize(ar))
        return false;
    if (ar.IsReading())
    {
        bool automatic = true;
        // The order must match the writing branch: axis 1 comes before the switch, axis 0 after
        // it.
        ar >> m_name >> m_manualLimit[1] >> m_automaticLimit[1] >> automatic >> m_manualLimit[0] >>
            m_automaticLimit[0];
        m_automatic = automatic;
        for (int axis = 0; axis < AXES; ++axis)
            m_activeLimit[axis] = automatic ? &m_automaticLimit[axis] : &m_manualLimit[axis];
        ComputeThresholds();
    }
    else
    {
        UpdateAutomaticLimits();
        ar << m_name << m_manualLimit[1] << m_automaticLimit[1] << m_automatic << m_manualLimit[0]
           << m_automaticLimit[0];
    }
    EndObject(ar, ClassId::CBOTolerance);
    return ar.IsOk();
}

void CBOTolerance::SetName(const QString& name)
{
    // QString compares a null and an empty string as equal, so nullness is checked too, and a
    // switch between them counts as a change.
    if (name == m_name && name.isNull() == m_name.isNull())
        return;
    m_name = name;
    emit signalModified();
}

void CBOTolerance::SetGrid(CBOGrid* grid)
{
    m_grid = grid;
}

void CBOTolerance::SetAutomatic(bool automatic)
{
    for (int axis = 0; axis < AXES; ++axis)
        m_activeLimit[axis] = automatic ? &m_automaticLimit[axis] : &m_manualLimit[axis];
    if (automatic == m_automatic)
        return;
    ComputeThresholds();
    m_automatic = automatic;
    emit signalModified();
}

void CBOTolerance::SetLimit(const CBValue& limit, int axis)
{
    // Writes through the active pointer, so it changes the manual or the automatic limit depending
    // on the switch; axis 2 and any other axis are ignored.
    if (!IsAxis(axis) || *m_activeLimit[axis] == limit)
        return;
    *m_activeLimit[axis] = limit;
    ComputeThresholds();
    emit signalModified();
}

void CBOTolerance::SetLimitValue(double limit, int axis)
{
    if (!IsAxis(axis) || m_activeLimit[axis]->GetValue() == limit)
        return;
    m_activeLimit[axis]->SetValue(limit);
    ComputeThresholds();
    emit signalModified();
}

void CBOTolerance::SetManualLimit(const CBValue& limit, int axis)
{
    if (!IsAxis(axis) || m_manualLimit[axis] == limit)
        return;
    m_manualLimit[axis] = limit;
    // The thresholds follow only the active set, so a manual change matters for them only while
    // the manual limits are active.
    if (!m_automatic)
        ComputeThresholds();
    emit signalModified();
}

void CBOTolerance::SetManualLimitValue(double limit, int axis)
{
    if (!IsAxis(axis) || m_manualLimit[axis].GetValue() == limit)
        return;
    m_manualLimit[axis].SetValue(limit);
    if (!m_automatic)
        ComputeThresholds();
    emit signalModified();
}

void CBOTolerance::SetAutomaticLimitValue(double limit, int axis)
{
    if (!IsAxis(axis) || m_automaticLimit[axis].GetValue() == limit)
        return;
    m_automaticLimit[axis].SetValue(limit);
    if (m_automatic)
        ComputeThresholds();
    emit signalModified();
}

void CBOTolerance::ComputeThresholds()
{
    // The active limits as held: refreshing them here would come back here.
    for (int axis = 0; axis < AXES; ++axis)
    {
        double limit = m_activeLimit[axis]->GetValue();
        // Example: a limit of -0.02 gives 0.02, 0.01, 0.005, 0.002 and -1; an undefined limit
        // leaves thresholds 0 to 3 undefined.
        if (limit != UNDEFINED_DOUBLE)
        {
            limit = std::abs(limit);
            if (limit < EPSILON)
                limit = 0;
        }
        for (int k = 0; k < THRESHOLDS - 1; ++k)
            m_thresholds[axis][k] =
                limit == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : limit * thresholdFactors[k];
        m_thresholds[axis][THRESHOLDS - 1] = -1;
    }
}
