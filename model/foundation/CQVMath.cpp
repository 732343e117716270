#include "CQVMath.h"

#include "RoundToInt.h"

#include <array>
#include <cmath>
#include <limits>

namespace
{
constexpr int halfSize = 8192;
// Index bits: a multiple of 4 from 0 to 32764.
constexpr int indexMask = 0x7FFC;
constexpr int quarter = 8191;
constexpr int half = 16382;
constexpr int threeQuarters = 24573;

using Table = std::array<double, 2 * halfSize>;

// Entries 0 to 8191 hold sin(k x 2 pi / 32764), entries 8192 + k hold
// cos(k x 2 pi / 32764), each rounded to six decimals.
const Table& SineTable()
{
    static const Table table = []
    {
        Table t{};
        const double step = 2.0 * 3.141592653589793 / CQVMath::TABLE_STEPS;
        const auto sixDecimals = [](double v) { return std::round(v * 1e6) / 1e6; };
        for (int k = 0; k < halfSize; ++k)
        {
            t[k] = sixDecimals(std::sin(k * step));
            t[halfSize + k] = sixDecimals(std::cos(k * step));
        }
        return t;
    }();
    return table;
}

// The table index of an angle: the scaled angle truncated toward zero, its
// two's-complement bits masked, so negative angles wrap as they would in
// 32 bits. Angles whose scaled value leaves the int range are reduced
// first (by a multiple of 32768, which keeps the masked bits); -1 for NaN
// and infinities.
int TableIndex(double rad)
{
    const double scaled = rad * CQVMath::INDEX_SCALE;
    if (!std::isfinite(scaled))
        return -1;
    constexpr double intLimit = 2147483647.0;
    const double reduced = std::abs(scaled) < intLimit ? scaled : std::fmod(scaled, 32768.0);
    return static_cast<int>(reduced) & indexMask;
}
}

double CQVMath::Sin(double rad)
{
    const int i = TableIndex(rad);
    if (i < 0)
        return std::numeric_limits<double>::quiet_NaN();
    const double* sine = SineTable().data();
    if (i <= quarter)
        return sine[i];
    if (i <= half)
        return sine[half - i];
    if (i <= threeQuarters)
        return -sine[i - half];
    return -sine[TABLE_STEPS - i];
}

double CQVMath::Cos(double rad)
{
    const int i = TableIndex(rad);
    if (i < 0)
        return std::numeric_limits<double>::quiet_NaN();
    const double* cosine = SineTable().data() + halfSize;
    if (i <= quarter)
        return cosine[i];
    if (i <= half)
        return -cosine[half - i];
    if (i <= threeQuarters)
        return -cosine[i - half];
    return cosine[TABLE_STEPS - i];
}

double CQVMath::Tan(double rad)
{
    return std::tan(rad);
}

bool CQVMath::IsBetween(double a, double b, double x)
{
    if (a <= b)
        return a <= x && x <= b;
    return x >= a || x <= b;
}

bool CQVMath::IsAngleBefore(double a, double b, double reference, bool tie)
{
    const double e = reference < a ? a - reference : a + 360.0 - reference;
    const double f = reference > b ? reference - b : reference + 360.0 - b;
    if (e == f)
        return !tie;
    return e < f;
}

int CQVMath::Min(int a, int b)
{
    return a < b ? a : b;
}

double CQVMath::Round(double x)
{
    return RoundToInt(x);
}
