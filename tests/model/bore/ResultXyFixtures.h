#pragma once

#include "CBHResultXy.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"

#include <QByteArray>

#include <bit>

// Hand-built frames of the centre result, and a guard for its class-wide
// resolution flag.

inline constexpr quint64 UNDEFINED_BITS = 0xC08F3D53F7CED917ull; // -999.666

inline QByteArray ResultXyFrame(double x, double y, double deviation)
{
    return Frame(ClassId::CBHResultXy, HexBytes()
                                           .be64(std::bit_cast<quint64>(x))
                                           .be64(std::bit_cast<quint64>(y))
                                           .be64(std::bit_cast<quint64>(deviation)));
}

// The resolution flag as it was before the test, back when the guard goes.
class ResolutionFlagGuard
{
public:
    ResolutionFlagGuard() : m_high(IsHigh()) {}
    ~ResolutionFlagGuard()
    {
        if (m_high)
            CBHResultXy::SetHighResolution();
        else
            CBHResultXy::SetLowResolution();
    }
    ResolutionFlagGuard(const ResolutionFlagGuard&) = delete;
    ResolutionFlagGuard& operator=(const ResolutionFlagGuard&) = delete;

    // The flag shows only in the decimals it adds.
    static bool IsHigh()
    {
        return CBHResultXy::GetDecimals(CQVUnit::UnitMetric) >
               CQVUnit::GetSystemFineLengthDecimals(CQVUnit::UnitMetric);
    }

private:
    bool m_high;
};
