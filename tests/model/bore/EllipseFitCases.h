#pragma once

#include "CBHEllipse.h"
#include "CBTranslator.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

// Readings and fits of the bore ellipse shared by the ellipse's and the oval
// measurement's tests.

inline constexpr double doubleTolerance = 1e-9;
// The conic fit solves in single precision.
inline constexpr double singleTolerance = 1e-3;

struct Reading
{
    double r1;
    double r2;
    double angle;
    bool enabled = true;
};

// Adds the readings through add, which answers the new point, and disables
// those so marked.
template <typename Add> void AddReadingsThrough(const std::vector<Reading>& readings, Add add)
{
    for (const Reading& r : readings)
    {
        CBMeasuredPoint* point = add(r);
        ASSERT_NE(point, nullptr);
        if (!r.enabled)
            point->SetEnabled(false);
    }
}

inline void AddReadings(CBHEllipse& e, const std::vector<Reading>& readings)
{
    AddReadingsThrough(readings, [&](const Reading& r)
                       { return e.AddMeasuredPoint(r.r1, r.r2, 0.0, 0.0, r.angle); });
}

// Readings on w(t) = x0 + x1 e^(i t) + x2 e^(-i t): reading 1 the real,
// reading 2 the imaginary part.
inline std::vector<Reading> OnTrace(std::complex<double> x0, std::complex<double> x1,
                                    std::complex<double> x2, std::initializer_list<double> angles)
{
    std::vector<Reading> readings;
    for (const double angle : angles)
    {
        const double t = angle * 3.141592653589793 / 180.0;
        const std::complex<double> z(std::cos(t), std::sin(t));
        const std::complex<double> w = x0 + x1 * z + x2 * std::conj(z);
        readings.push_back({w.real(), w.imag(), angle});
    }
    return readings;
}

// An error pushed by the test, so that a later check sees whether the code
// under test raised one of its own.
inline void PushMarker()
{
    theTranslator.PushError(1, 1, QStringLiteral("Test"), QStringLiteral("marker"),
                            QStringLiteral("marker"));
}

inline bool MarkerIsNewest()
{
    return theTranslator.GetEntry(0).GetWhere() == QStringLiteral("marker");
}

inline const std::vector<Reading> harmonicSet = {
    {0.231, 0.071, 10},    {0.158, 0.262, 55},   {-0.052, 0.304, 100},
    {-0.247, 0.118, 170},  {-0.261, 0.013, 200}, {9.0, 9.0, 230, false},
    {-0.084, -0.163, 260}, {0.102, -0.184, 300}, {0.226, -0.066, 340},
};

// A bore of radius 40, 0.15 wider one way, turned by 0.4 rad and 0.3 and
// -0.2 off the rotation axis.
inline const std::vector<Reading> conicSet = {
    {0.0, 9.7777, 0},    {0.0, 9.6414, 40},   {0.0, 9.583, 95},    {0.0, 9.764, 130},
    {0.0, 10.1793, 180}, {0.0, 10.3331, 220}, {0.0, 10.1468, 275}, {0.0, 9.965, 310},
};

struct FitCase
{
    const char* name;
    int algorithm;
    std::vector<Reading> readings;
    double tolerance;
    // centre X, centre Y, deviation, semi-axes, extents, axis angle,
    // FindAxisAngle, A, B, centre, GetValueAt(0), GetValueAt(123)
    std::array<double, 17> expected;
};

// The numbers come from ellipse_expected.py beside this file.
inline const std::vector<FitCase>& FitCases()
{
    static const std::vector<FitCase> cases = {
        {"harmonic with synthesised tangential readings",
         0,
         harmonicSet,
         doubleTolerance,
         {0.24862211721754246, -0.03196328559420014, 0.013103416031296913, 0.2506683242767419,
          0.2506683242767419, 0.5013366485534838, 0.5013366485534838, 0.0, UNDEFINED_DOUBLE,
          0.24862211721754246, -0.03196328559420014, 0.0, 0.0, 0.0, 0.059198755086762235,
          0.027235469492562094, 0.2851192603593272}},
        {"harmonic",
         1,
         harmonicSet,
         doubleTolerance,
         {0.25371223162461964, -0.018456132756915284, 0.01988634923254719, 0.25438263563436386,
          0.25438263563436386, 0.5087652712687277, 0.5087652712687277, 0.0, UNDEFINED_DOUBLE,
          0.25371223162461964, -0.018456132756915284, 0.0, 0.0, -0.013023256061536028,
          0.059198755086762235, 0.04074262232984695, 0.2820316668129185}},
        {"harmonic with direct centre",
         3,
         harmonicSet,
         doubleTolerance,
         {0.25116717442108105, -0.02520970917555771, 0.016369763117937527, 0.2596463656230828,
          0.2452119469494089, 0.5087652712687277, 0.5013366485534838, 2.226018135493382,
          1.0156097309281404, 0.25116717442108105, -0.02520970917555771, 0.0025450572035385717,
          -0.006753576418642428, -0.013023256061536028, 0.059198755086762235, 0.027235469492562094,
          0.2851192603593273}},
        {"conic",
         2,
         conicSet,
         singleTolerance,
         {-0.2999843657016754, -0.2000134140253067, 0.0010369592849284951, 40.15001148258992,
          39.99999001069479, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 0.3999278420172234,
          0.493992746655024, -0.2999843657016754, 0.2000134140253067, 0.13818314121542538,
          0.05841114203145689, 0.0, 0.2000134140253067, 9.776954650878906, 9.712177276611328}},
        {"conic through five points",
         2,
         {conicSet.begin(), conicSet.begin() + 5},
         singleTolerance,
         {-0.300052285194397, -0.1999967396259308, 0.001144485388149056, 40.149931427835675,
          39.999991741589724, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 0.40001687876729086,
          0.49396578214898684, -0.300052285194397, 0.1999967396259308, 0.1381026108957032,
          0.05839159507432636, 0.0, 0.1999967396259308, 9.776973724365234, 9.712173461914062}},
        // One reading 2 all round: a circle about the rotation axis, semi-axes
        // 50 - reading 2, centre 0 and axis angle 0 within single precision.
        {"circle about the axis",
         2,
         {{0, 2, 0}, {0, 2, 72}, {0, 2, 144}, {0, 2, 216}, {0, 2, 288}},
         singleTolerance,
         {0.0, 0.0, 0.0, 48.0, 48.0, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 0.0, 1.639053438481349,
          0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 2.0}},
        // 2.00000004 loses its fraction, -0.99999996 keeps it.
        {"snapping",
         1,
         OnTrace({}, {2.00000004, -0.99999996}, {}, {0, 90, 180, 270}),
         doubleTolerance,
         {2.0, -0.99999996, 0.0, 2.2360679953883342, 2.2360679953883342, 4.4721359907766685,
          4.4721359907766685, 0.0, UNDEFINED_DOUBLE, 2.00000004, -0.99999996, 0.0, 0.0, 0.0, 0.0,
          -0.99999996, 2.2219801826671364}},
    };
    return cases;
}
