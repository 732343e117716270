#pragma once

#include "CAxoKind.h"
#include "CAxoMachine.h"
#include "CBCoupling.h"
#include "CBFixation.h"

#include <array>
#include <cstddef>
#include <utility>

// Which kinds and values of the instrument's shaft model and of the host's
// stand for each other: fixations, measurements, the places of the four feet
// of a soft-foot measurement, and the values both engines translate, one
// table each way. Both shaft engines read them from here.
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

    // A value of the instrument and the host's value that stands for it:
    // each of these tables is read both ways.
    struct SValue
    {
        int instrument;
        int host;
    };

    // ECouplingType and ECplType.
    static constexpr std::array<SValue, 4> COUPLING_TYPES{{{0, 1}, {1, 3}, {2, 4}, {3, 2}}};
    // ECouplingFormat and ECplMode.
    static constexpr std::array<SValue, 11> COUPLING_FORMATS{{{0, 10},
                                                              {1, 11},
                                                              {2, 1},
                                                              {3, 2},
                                                              {4, 3},
                                                              {5, 5},
                                                              {6, 4},
                                                              {7, 7},
                                                              {8, 6},
                                                              {9, 9},
                                                              {10, 8}}};
    // The measurement mode and EMeasurementMode.
    static constexpr std::array<SValue, 5> MEASUREMENT_MODES{
        {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6}}};

    template <std::size_t N>
    static constexpr int ToHost(const std::array<SValue, N>& table, int instrument, int fallback)
    {
        const SValue* value = Find(table, &SValue::instrument, instrument);
        return value ? value->host : fallback;
    }

    template <std::size_t N>
    static constexpr int ToInstrument(const std::array<SValue, N>& table, int host, int fallback)
    {
        const SValue* value = Find(table, &SValue::host, host);
        return value ? value->instrument : fallback;
    }

    // A one-way table: the second of the pair whose first is key; fallback
    // without one.
    template <std::size_t N>
    static constexpr int Lookup(const std::array<std::pair<int, int>, N>& table, int key,
                                int fallback)
    {
        const std::pair<int, int>* pair = Find(table, &std::pair<int, int>::first, key);
        return pair ? pair->second : fallback;
    }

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
