#pragma once

#include "CAxoChildListT.h"
#include "CAxoChildT.h"
#include "CAxoHollinElement.h"
#include "CAxoHollinTrendPoint.h"
#include "CAxoMeasuringUnit.h"
#include "CAxoValue.h"

#include <cstdint>

// A laser setup of a bore / centerline train: its type (2 until set; 1 is a
// rotating laser), whether it is selected, when it was made (seconds since
// 1970 UTC, CAxoSettings::NULL_TIME until set), the drift check's trend
// points, its laser, sensor and control-sensor units (each may be missing),
// whether the control sensor is used, its direction (1 or 2, 1 until set)
// and the drift error limit (mm).
class CAxoHollinLaserSetup
    : public CAxoKindT<CAxoHollinLaserSetup, CAxoHollinElement, CAxoKind::HollinLaserSetup>
{
public:
    enum ELaserSetupType : int
    {
        LaserSetupRotating = 1
    };

    CAxoHollinLaserSetup();

    void Select(bool selected);
    bool IsSelected() const;
    void SetTime(std::int64_t time);
    std::int64_t GetTime() const;

    // Takes a free point (CAxoObject) at the end; CAxoError::ErrorInvalidObject,
    // and the point not taken, for one that is not.
    int AddTrendPoint(CAxoHollinTrendPoint* point);
    int GetTrendPointCount() const;
    CAxoHollinTrendPoint* GetTrendPoint(int index) const;
    void RemoveAllTrendPoints();

    // Each takes a free unit (CAxoObject) in place of the one before (null
    // removes it); CAxoError::ErrorInvalidObject, and nothing changed, for
    // one that is not.
    int SetLaser(CAxoMeasuringUnit* unit);
    CAxoMeasuringUnit* GetLaser() const;
    int SetSensor(CAxoMeasuringUnit* unit);
    CAxoMeasuringUnit* GetSensor() const;
    int SetControlSensor(CAxoMeasuringUnit* unit);
    CAxoMeasuringUnit* GetControlSensor() const;
    void SetControlSensorEnabled(bool enabled);
    bool IsControlSensorEnabled() const;

    void SetDirection(int direction);
    int GetDirection() const;
    void SetDriftErrorLimit(float value, bool base);
    const CAxoValue& GetDriftErrorLimit() const;

    void Dump(CAxoDump& dump) const override;

private:
    bool m_selected = false;
    std::int64_t m_time = CAxoSettings::NULL_TIME;
    CAxoChildListT<CAxoHollinTrendPoint> m_trendPoints;
    CAxoChildT<CAxoMeasuringUnit> m_laser;
    CAxoChildT<CAxoMeasuringUnit> m_sensor;
    CAxoChildT<CAxoMeasuringUnit> m_controlSensor;
    bool m_controlSensorEnabled = false;
    int m_direction = 1;
    CAxoValue m_driftErrorLimit = CAxoValue::RES_LEN_UNDEF;
};
