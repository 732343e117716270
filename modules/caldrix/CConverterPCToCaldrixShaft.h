#pragma once

#include "CAxoTrainLimits.h"
#include "CBaseConverter.h"

#include <cstdint>

class CAxoCaldrixErrorImpl;
class CAxoCoupling;
class CAxoMachine;
class CAxoShaftTrainElement;
class CAxoTrain;
class CBTrain;

namespace Diagnostics
{
class CSwitch;
}

// The engine that turns a host shaft train into a Caldrix train. The
// converter class creates it on the stack of one conversion: it analyses the
// host train against what the instrument can hold (errors refuse the
// conversion, warnings let the user decide), then writes the train through
// the shared writer with the Caldrix limits, bringing the values the
// analysis warned about into range and leaving behind what the instrument
// cannot hold. Every finding composes its own sentence.
class CConverterPCToCaldrixShaft : public CBaseConverter
{
public:
    // The ids of the engine's limit table; the shared writer reads the ids
    // it has in common with the Tolvane table.
    enum ELimit : int
    {
        LimitCouplingDiameter = 1,
        LimitCouplingDistance = 2,
        LimitRpm = 3,
        LimitMaxValue = 4,
        LimitSensorToCoupling = 5,
        LimitDialDistance = 6,
        LimitDialSag = 7,
        LimitVShapeAngle = 8,
        LimitMachineDistance = 9,
        LimitFixationPosition = 10,
        LimitFlangeSize = 11,
        LimitBoltDistance = 12,
        LimitBoltCount = 13,
        LimitThermalGrowth = 14,
        LimitFixationCount = 17,
        LimitSensorToLaser = 22
    };

    // The most machines the instrument holds.
    static constexpr int MACHINES = 3;

    CConverterPCToCaldrixShaft();
    ~CConverterPCToCaldrixShaft() override;

    const CAxoTrainLimits& GetLimits() const;

    // An error (severity 3) or warning (2) of that code, whose text object is
    // returned for the check to fill; code 0 adds nothing and answers null.
    CAxoCaldrixErrorImpl* AddError(int code);
    CAxoCaldrixErrorImpl* AddWarning(int code);

    // Tests the host train's first three elements; true when nothing was
    // recorded. A null train records code 1.
    bool AnalyseMachineTrain(CAxoTrain* train);
    // Fills target from train; false, and nothing written, for a null train.
    bool Convert(CAxoTrain* train, CBTrain& target);

    // The checks; each answers true when it recorded nothing. Machine and
    // coupling are named by the position of the host element that carries
    // them.
    bool CheckMachineCount(CAxoTrain* train);
    bool CheckFixedSupports(CAxoTrain* train);
    bool CheckDistances(const CAxoShaftTrainElement& element, int index);
    bool CheckMachine(const CAxoMachine& machine, int index);
    bool CheckThermalGrowth(float value, int index);
    bool CheckFlange(const CAxoMachine& machine, int index, int count);
    bool CheckCoupling(const CAxoCoupling* coupling, int index);
    bool CheckCouplingValues(const CAxoCoupling& coupling, int index);
    bool CheckToleranceType(const CAxoCoupling& coupling, int index);
    bool CheckMeasurementKinds(const CAxoCoupling& coupling, int index);

    static Diagnostics::CSwitch& GetTraceSwitch();

private:
    CAxoCaldrixErrorImpl* Add(int code, int severity);
    // The finding of a limit test's answer, with the table for its range
    // text; nothing for code 0.
    CAxoCaldrixErrorImpl* Limit(float value, int limitId, bool error, std::uint32_t subCode);

    CAxoTrainLimits m_limits;
};
