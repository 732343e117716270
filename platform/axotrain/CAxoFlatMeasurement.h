#pragma once

#include "CAxoKindT.h"
#include "CAxoMeasPoint.h"
#include "CAxoSettings.h"
#include "CAxoValue.h"

#include <cstdint>
#include <vector>

// One measurement of a flatness point: whether it counts, whether it was
// typed in or taken while the sensor moved, the offset tubes mounted when it
// was taken and a manual offset (mm), and the raw values the instrument
// gave: the readings of two planes in two orientations (mm), the sensor's
// angle (rad), the temperature (degree Celsius), a count and the sensor's
// number, and when it was taken (seconds since 1970 UTC,
// CAxoSettings::NULL_TIME until set).
class CAxoFlatMeasurement
    : public CAxoKindT<CAxoFlatMeasurement, CAxoObject, CAxoKind::FlatMeasurement>
{
public:
    void SetValid(bool valid);
    bool IsValid() const;
    void SetManual(bool manual);
    bool IsManual() const;
    void SetMoved(bool moved);
    bool IsMoved() const;

    // Tubes in the order they were added; an index outside reads undefined.
    void AddTube(const CAxoValue& length);
    int GetTubeCount() const;
    const CAxoValue& GetTube(int index) const;
    void SetManualOffset(const CAxoValue& offset);
    const CAxoValue& GetManualOffset() const;

    void SetRawValues(float value1, float value2, float value3, float value4, float angle,
                      float temperature, std::int16_t count, std::int64_t time,
                      std::int16_t sensorNumber);
    // value1 (0, 0), value2 (0, 1), value3 (1, 0), value4 (1, 1); a plane or
    // orientation other than 0 and 1 reads undefined.
    float GetValue(int plane, int orientation) const;
    float GetSensorPhi() const;
    // The temperature; base: see CAxoObject.
    float GetValue(bool base) const;
    std::int16_t GetCount() const;
    std::int16_t GetSensorNumber() const;
    std::int64_t GetTime() const;

    void Dump(CAxoDump& dump) const override;

private:
    bool m_valid = true;
    bool m_manual = false;
    bool m_moved = false;
    std::vector<CAxoValue> m_tubes;
    CAxoValue m_manualOffset = CAxoValue::RES_LEN_ZERO;
    // The readings and the sensor's angle.
    CAxoMeasPoint m_point;
    float m_temperature = CAxoSettings::UNDEFINED;
    std::int16_t m_count = 0;
    std::int16_t m_sensorNumber = 0;
    std::int64_t m_time = CAxoSettings::NULL_TIME;
};
