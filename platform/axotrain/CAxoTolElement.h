#pragma once

#include "CAxoArrayT.h"
#include "CAxoKindT.h"
#include "CAxoSettings.h"

// One row of a host tolerance table: an RPM and the allowed pair of values
// (in the table's coupling mode) of two levels, undefined until set.
class CAxoTolElement : public CAxoKindT<CAxoTolElement, CAxoObject, CAxoKind::TolElement>
{
public:
    void SetRPM(float rpm);
    float GetRPM() const;
    // A level other than 0 and 1 is ignored and reads undefined.
    void SetValues(int level, float first, float second);
    float GetFirstValue(int level) const;
    float GetSecondValue(int level) const;

    void Dump(CAxoDump& dump) const override;

private:
    float m_rpm = CAxoSettings::UNDEFINED;
    CAxoArrayT<float, 2> m_first{CAxoSettings::UNDEFINED};
    CAxoArrayT<float, 2> m_second{CAxoSettings::UNDEFINED};
};
