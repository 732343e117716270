#pragma once

#include "CBBaseCoupling.h"
#include "CBTranslator.h"
#include "TestSupport.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <string>

// A coupling that counts its change notifications and can refuse a length.
class CountingCoupling : public CBBaseCoupling
{
public:
    using CBBaseCoupling::CBBaseCoupling;

    void OnValuesChanged() override { ++changes; }
    bool IsAvailable(const double* length, QString* message) override
    {
        if (!refuseLength)
            return true;
        if (message)
            *message = QStringLiteral("Not with this coupling.");
        return false;
    }

    int changes = 0;
    bool refuseLength = false;
};

using Format = CBBaseCoupling::ECouplingFormat;
using Type = CBBaseCoupling::ECouplingType;

inline constexpr int FORMAT_COUNT = 11;

inline Format FormatAt(int format)
{
    return static_cast<Format>(format);
}

// A coupling type that allows the format.
inline Type TypeFor(int format)
{
    if (format <= CBBaseCoupling::FormatGap)
        return CBBaseCoupling::TypeUniversalJoint;
    if (format <= CBBaseCoupling::FormatGapOffset)
        return CBBaseCoupling::TypeShortFlexible;
    return CBBaseCoupling::TypeSpacerShaft;
}

inline void UseFormat(CBBaseCoupling& coupling, int format)
{
    coupling.SetCouplingType(TypeFor(format));
    ASSERT_TRUE(coupling.SetCouplingFormat(FormatAt(format)));
}

// Diameter and length in mm, whatever the unit system.
inline void UseGeometry(CBBaseCoupling& coupling, double diameter, double length)
{
    coupling.GetCouplingDiameter().SetValue(diameter);
    coupling.GetCouplingLength().SetValue(length);
}

inline std::string FormatName(int format)
{
    static const std::array<const char*, FORMAT_COUNT> names{
        "Angle",        "Gap",        "AngleOffset", "GapOffset",    "OffsetAOffsetB", "GapAGapB",
        "AngleAAngleB", "GapOffsetB", "GapOffsetA",  "AngleOffsetB", "AngleOffsetA"};
    return format >= 0 && format < FORMAT_COUNT ? names[format] : "Format" + std::to_string(format);
}

// The worked numbers: an angle of 2 mrad and an offset of 0.05 mm on a
// coupling of 200 mm diameter and 300 mm length, in every format, worked out
// by hand from the formulas (a L / 2 = 0.3 mm, D sin a = 0.399999733 mm).
inline constexpr double WORKED_ANGLE = 0.002;
inline constexpr double WORKED_OFFSET = 0.05;
inline constexpr double WORKED_DIAMETER = 200.0;
inline constexpr double WORKED_LENGTH = 300.0;
inline constexpr double WORKED_GAP = 0.3999997333333867;

struct WorkedValues
{
    double first; // base units: rad or mm
    double second;
};

inline constexpr std::array<WorkedValues, FORMAT_COUNT> workedValues{{
    {WORKED_ANGLE, UNDEFINED_DOUBLE},
    {WORKED_GAP, UNDEFINED_DOUBLE},
    {WORKED_ANGLE, 0.05},
    {WORKED_GAP, 0.05},
    {0.35, -0.25},
    {0.16666666666666666, 0.23333333333333334},
    {0.0008333333333333334, 0.0011666666666666665},
    {WORKED_GAP, 0.35},
    {WORKED_GAP, -0.25},
    {WORKED_ANGLE, 0.35},
    {WORKED_ANGLE, -0.25},
}};

// Tests of couplings: the shipped English texts and metric units unless a
// test chooses others.
class CouplingTest : public UnitSettingsTest
{
protected:
    void SetUp() override
    {
        UnitSettingsTest::SetUp();
        ASSERT_TRUE(UseShippedEnglish());
        UseUnits(1);
    }
};

// The newest entry of the error ring, for comparisons.
inline std::string NewestError()
{
    const CQVError& entry = theTranslator.GetEntry(0);
    return std::to_string(entry.GetErrorCode()) + " " + std::to_string(entry.GetMessageId()) + " " +
           entry.GetClassName().toStdString() + " " + entry.GetWhere().toStdString() + ": " +
           entry.GetText().toStdString();
}
