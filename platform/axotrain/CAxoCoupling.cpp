/*
 * Adds to the base coupling two enable flags, a target and a tolerance held by value, an owning
 * list of measurements, and one owned preparation measurement. Measurements enter only through the
 * child containers, so only free objects are taken, and a copy of the coupling copies them too.
 */
#include "CAxoCoupling.h"

#include "CAxoDump.h"

void CAxoCoupling::SetTargetsEnabled(bool enabled)
{
    m_targetsEnabled = enabled;
}

bool CAxoCoupling::IsTargetsEnabled() const
{
    return m_targetsEnabled;
}

void CAxoCoupling::SetToleranceEnabled(bool enabled)
{
    m_toleranceEnabled = enabled;
}

bool CAxoCoupling::IsToleranceEnabled() const
{
    return m_toleranceEnabled;
}

CAxoTarget& CAxoCoupling::GetTarget()
{
    // The target is a member rather than a child, so it always exists and lives as long as the
    // coupling.
    return m_target;
}

const CAxoTarget& CAxoCoupling::GetTarget() const
{
    return m_target;
}

CAxoTolerance& CAxoCoupling::GetTolerance()
{
    return m_tolerance;
}

const CAxoTolerance& CAxoCoupling::GetTolerance() const
{
    return m_tolerance;
}

int CAxoCoupling::AddMeasurement(CAxoBaseMeasurement* measurement)
{
    return m_measurements.Add(measurement);
}

int CAxoCoupling::GetMeasurementCount() const
{
    return m_measurements.GetCount();
}

CAxoBaseMeasurement* CAxoCoupling::GetMeasurement(int index) const
{
    return m_measurements.GetAt(index);
}

int CAxoCoupling::SetMeasurementPreparation(CAxoBaseMeasurement* measurement)
{
    // A replaced preparation is released by CAxoChildT's unique_ptr; a refused one leaves the old
    // preparation in place.
    return m_preparation.Set(measurement);
}

CAxoBaseMeasurement* CAxoCoupling::GetMeasurementPreparation() const
{
    return m_preparation.Get();
}

void CAxoCoupling::Dump(CAxoDump& dump) const
{
    // Base fields come first, then the flags, target, tolerance, the measurements in order, and
    // the preparation only when one is set.
    CAxoBaseCoupling::Dump(dump);
    dump.Flag(L"targetsEnabled", m_targetsEnabled);
    dump.Flag(L"toleranceEnabled", m_toleranceEnabled);
    dump.Object(m_target, L"target");
    dump.Object(m_tolerance, L"tolerance");
    for (const CAxoBaseMeasurement* measurement : m_measurements)
        dump.Object(*measurement);
    if (const CAxoBaseMeasurement* preparation = m_preparation.Get())
        dump.Object(*preparation, L"preparation");
}
