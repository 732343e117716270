#pragma once

#include "CAxoTrainLimits.h"
#include "CBaseConverter.h"

#include <cstdint>

class CAxoFixation;
class CAxoMachine;
class CAxoCoupling;
class CAxoTolerance;
class CAxoTrain;
class CBToleranceTable;
class CBTrain;

namespace Diagnostics
{
class CSwitch;
}

// The engine that turns a host shaft train into an instrument train. The
// converter class creates it on the stack of one conversion: it analyses the
// host train against the instrument's limits (errors refuse the conversion,
// warnings let the user decide), then writes the train, bringing the values
// the analysis warned about into range and dropping what the instrument
// cannot hold. The maps translate the host's enumerations into the
// instrument's; each is a pure function of its arguments but the picture
// map, which records its warning with the findings given.
class CConverterPCToTolvaneShaft : public CBaseConverter
{
public:
    // The ids of the engine's limit table.
    enum ELimit : int
    {
        LimitCouplingDiameter = 1,
        LimitCouplingDistance = 2,
        LimitRpm = 3,
        LimitMaxValue = 4,
        LimitOstrelDistance = 5,
        LimitDialDistance = 6,
        LimitDialSag = 7,
        LimitVShapeAngle = 8,
        LimitMachineDistance = 9,
        LimitFixationPosition = 10,
        LimitBoltCount = 13,
        LimitThermalGrowth = 14,
        LimitFixationCount = 17,
        LimitSupportPointCount = 18,
        LimitShimCount = 21
    };

    // Result codes of the engine's own findings.
    enum ECode : int
    {
        CodePictureSubtype = 701 // a host picture the instrument shows another way
    };

    CConverterPCToTolvaneShaft();
    ~CConverterPCToTolvaneShaft() override;

    const CAxoTrainLimits& GetLimits() const;

    // Tests count elements of train from first on; true when nothing was
    // recorded. Findings name machine and coupling by their place in the
    // range. An element that is not a shaft element is skipped, and so is an
    // index outside the train.
    bool AnalyseMachineTrain(CAxoTrain* train, int first, unsigned count);
    // Fills target, an empty train, from source; false, with the finding of
    // a missing train, for a null source.
    bool Convert(CAxoTrain* source, CBTrain& target);
    // Fills target with the rows of source's table; false when either is
    // missing or source is no table.
    bool ConvertToleranceTable(CAxoTolerance* source, CBToleranceTable* target);

    static Diagnostics::CSwitch& GetTraceSwitch();

    // Host values to instrument values (see the source for the tables).
    static int MapOrientation(int hostOrientation);
    static int MapCouplingType(int hostType);
    static int MapCouplingMode(int hostMode);
    static int MapToleranceType(int hostType);
    // The instrument's manual and move measurements have one mode each,
    // which they get whatever the host mode (the host marks them with its
    // modes 7 and 8); the other kinds map the host mode.
    static int MapMeasurementMode(int hostMode, int deviceKind);
    static int MapDialGaugeMethod(int hostMethod);
    static int MapReferenceType(int hostType);
    static int MapFlangeShape(int hostShape);
    static int MapBoltPattern(int hostPattern);
    static int MapFlangeViewDirection(bool hostFlag);
    static int MapBearingType(bool hostFlag);
    static int MapFixationPlacement(std::uint16_t hostPlacement);
    static int MapLaserPosition(int hostPosition);
    // Machine type and picture variant of a host picture; false, and both 0,
    // for a picture type outside the table. A subtype the instrument has no
    // picture for records warning 701 with findings.
    static bool MapMachinePictureType(int hostType, int hostSubType, int& machineType,
                                      int& pictureVariant, CBaseConverter& findings);
    // The instrument fixation type of a host fixation: foot 0, flange 1,
    // bearing 2, any other kind 3 (which the instrument refuses).
    static int MapFixationType(const CAxoFixation& fixation);
    // The instrument measurement kind of a host measurement kind; 0 for a
    // kind the instrument does not hold.
    static int MapMeasurementKind(int hostKind);

private:
    void AnalyseMachine(const CAxoMachine& machine, int machineIndex);
    void AnalyseCoupling(const CAxoCoupling& coupling, int couplingIndex);
    // A warning of the code a limit test answered, with its context; nothing
    // for code 0.
    CAxoTolvaneErrorImpl* Record(int code, bool error, int subCode);

    CAxoTrainLimits m_limits;
};
