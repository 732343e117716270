#pragma once

#include "CAxoArrayT.h"
#include "CAxoKindT.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"

#include <ctime>

// A soft-foot measurement of a machine's four feet: the feet distance (the
// first value, mm), the tolerance (the second value, mm), its time (seconds
// since 1970), and for each foot its measured value and up to four
// feeler-gauge readings (mm). A measured value is kept raw, per millimetre of
// feet distance; the height is the raw value times the feet distance.
class CAxoSoftFoot : public CAxoKindT<CAxoSoftFoot, CAxoObject, CAxoKind::SoftFoot>
{
public:
    enum ESFPosition : int
    {
        FootRightFront = 0,
        FootRightRear = 1,
        FootLeftFront = 2,
        FootLeftRear = 3
    };

    static constexpr int FEET = 4;
    static constexpr int GAUGES = 4;

    void SetFirstValue(float value, bool base);
    CAxoValue& GetFirstValue();
    const CAxoValue& GetFirstValue() const;
    void SetSecondValue(float value, bool base);
    CAxoValue& GetSecondValue();
    const CAxoValue& GetSecondValue() const;
    void SetTime(std::time_t time);
    std::time_t GetTime() const;

    // raw: the value per mm of feet distance (true) or the height (false,
    // stored as the height over the feet distance, undefined without one).
    // A foot or gauge outside the table is ignored and reads undefined.
    void SetMeasuredValue(int foot, float value, bool raw, bool measured);
    float GetMeasuredValue(int foot, bool raw) const;
    bool IsMeasured(int foot) const;
    void SetFeelerGageValue(int foot, int gauge, float value, bool base, bool valid);
    float GetFeelerGageValue(int foot, int gauge) const;
    bool IsFeelerGageValid(int foot, int gauge) const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_first = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue m_second = CAxoValue::RES_LEN_UNDEF;
    std::time_t m_time = 0;
    CAxoArrayT<float, FEET> m_raw{CAxoSettings::UNDEFINED};
    CAxoArrayT<bool, FEET> m_measured{false};
    CAxoArrayT<CAxoArrayT<float, GAUGES>, FEET> m_gauges{
        CAxoArrayT<float, GAUGES>(CAxoSettings::UNDEFINED)};
    CAxoArrayT<CAxoArrayT<bool, GAUGES>, FEET> m_gaugeValid{CAxoArrayT<bool, GAUGES>(false)};
};
