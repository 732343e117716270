#pragma once

#include "CAxoBaseCoupling.h"
#include "CAxoBaseMeasurement.h"
#include "CAxoChildListT.h"
#include "CAxoChildT.h"
#include "CAxoTarget.h"
#include "CAxoTolerance.h"

// The coupling of a host shaft train element: its geometry and result (the
// base), whether targets and the tolerance are on, its targets, its
// tolerance, its measurements in order, and the measurement that prepares
// the next one (the sensor's distances).
class CAxoCoupling : public CAxoKindT<CAxoCoupling, CAxoBaseCoupling, CAxoKind::Coupling>
{
public:
    void SetTargetsEnabled(bool enabled);
    bool IsTargetsEnabled() const;
    void SetToleranceEnabled(bool enabled);
    bool IsToleranceEnabled() const;
    CAxoTarget& GetTarget();
    const CAxoTarget& GetTarget() const;
    CAxoTolerance& GetTolerance();
    const CAxoTolerance& GetTolerance() const;

    // Takes a free measurement (CAxoObject); CAxoError::ErrorInvalidObject,
    // and the measurement not taken, for one that is not.
    int AddMeasurement(CAxoBaseMeasurement* measurement);
    int GetMeasurementCount() const;
    CAxoBaseMeasurement* GetMeasurement(int index) const;
    // Takes a free measurement in place of the one before (null removes it);
    // the error as AddMeasurement.
    int SetMeasurementPreparation(CAxoBaseMeasurement* measurement);
    CAxoBaseMeasurement* GetMeasurementPreparation() const;

    void Dump(CAxoDump& dump) const override;

private:
    bool m_targetsEnabled = false;
    bool m_toleranceEnabled = false;
    CAxoTarget m_target;
    CAxoTolerance m_tolerance;
    CAxoChildListT<CAxoBaseMeasurement> m_measurements;
    CAxoChildT<CAxoBaseMeasurement> m_preparation;
};
