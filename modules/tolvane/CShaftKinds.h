#pragma once

#include "CAxoKind.h"
#include "CAxoMachine.h"
#include "CBCoupling.h"
#include "CBFixation.h"

#include <array>

// Which kinds of the instrument's shaft model and of the host's stand for
// each other: fixations, measurements, and the places of the four feet of a
// soft-foot measurement. Both shaft engines read them from here.
class CShaftKinds
{
public:
    struct SFixation
    {
        int instrumentType;
        int hostKind;
        int mountingType; // CAxoMachine::EMountingType of a machine on it
    };

    static constexpr std::array<SFixation, 3> FIXATIONS{{
        {CBFixation::TypeFoot, CAxoKind::Foot, CAxoMachine::MountingFoot},
        {CBFixation::TypeFlange, CAxoKind::Flange, CAxoMachine::MountingFlange},
        {CBFixation::TypeBearing, CAxoKind::Bearing, CAxoMachine::MountingBearing},
    }};

    // A host fixation of none of these kinds goes to the instrument as this.
    static constexpr int OTHER_FIXATION_TYPE = CBFixation::TypeNone;

    struct SMeasurement
    {
        int instrumentType;
        int hostKind;
    };

    static constexpr std::array<SMeasurement, 4> MEASUREMENTS{{
        {CBCoupling::MeasurementDialGauge, CAxoKind::DialIndicatorMeasurement},
        {CBCoupling::MeasurementManual, CAxoKind::ManualMeasurement},
        {CBCoupling::MeasurementMove, CAxoKind::SensorMoveMeasurement},
        {CBCoupling::MeasurementOstrel, CAxoKind::OstrelMeasurement},
    }};

    // Where the instrument keeps host foot n (CAxoSoftFoot::ESFPosition).
    struct SFootPlace
    {
        int side;
        int fixationIndex;
    };

    static constexpr std::array<SFootPlace, 4> SOFT_FOOT_PLACES{{{1, 0}, {1, 1}, {0, 0}, {0, 1}}};

    // The entry of a table whose field holds value; null when none does.
    template <class T, std::size_t N>
    static constexpr const T* Find(const std::array<T, N>& table, int T::*field, int value)
    {
        for (const T& entry : table)
        {
            if (entry.*field == value)
                return &entry;
        }
        return nullptr;
    }
};
