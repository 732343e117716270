#pragma once

#include "CAxoMeasPoint.h"
#include "CAxoSettings.h"

#include <cstdint>

// A reading of a laser setup's drift check: the point, when it was taken
// (seconds since 1970 UTC, CAxoSettings::NULL_TIME until set) and whether it
// was collected on the trend screen.
class CAxoHollinTrendPoint
    : public CAxoKindT<CAxoHollinTrendPoint, CAxoMeasPoint, CAxoKind::HollinTrendPoint>
{
public:
    void SetTime(std::int64_t time);
    std::int64_t GetTime() const;
    void SetCollectedInTrendScreen(bool collected);
    bool IsCollectedInTrendScreen() const;

    void Dump(CAxoDump& dump) const override;

private:
    std::int64_t m_time = CAxoSettings::NULL_TIME;
    bool m_collected = false;
};
