#pragma once

#include "CAxoArrayT.h"
#include "CAxoDump.h"
#include "CAxoHollinSensorMeasurement.h"

// What the bore measurements of a fixed number of points repeat: N points by
// index, the class's kind and its mode (see CAxoKindT). An index outside 0
// to N - 1 is ignored and reads an untaken point.
template <class Derived, int N, int Kind, int Mode>
class CAxoHollinPointMeasurementT : public CAxoKindT<Derived, CAxoHollinSensorMeasurement, Kind>
{
public:
    CAxoHollinPointMeasurementT() { this->SetMeasurementMode(Mode); }

    void SetPoint(int index, const CAxoMeasPoint& point) { m_points[index] = point; }
    const CAxoMeasPoint& GetPoint(int index) const { return m_points[index]; }

    void Dump(CAxoDump& dump) const override
    {
        CAxoHollinSensorMeasurement::Dump(dump);
        dump.Objects(L"point", m_points);
    }

private:
    CAxoArrayT<CAxoMeasPoint, N> m_points{CAxoMeasPoint()};
};
