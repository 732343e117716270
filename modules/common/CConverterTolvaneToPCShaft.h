#pragma once

#include "CBaseConverter.h"

#include <QDateTime>

#include <cstdint>
#include <ctime>

class CAxoBaseCoupling;
class CAxoBaseMeasurement;
class CAxoCoupling;
class CAxoDialIndicatorMeasurement;
class CAxoBearing;
class CAxoFlange;
class CAxoMachine;
class CAxoManualMeasurement;
class CAxoOstrelMeasurement;
class CAxoSensorBaseMeasurement;
class CAxoSensorMoveMeasurement;
class CAxoSoftFoot;
class CAxoTolerance;
class CAxoTrain;
class CBBaseCoupling;
class CBBaseMeasurement;
class CBBearing;
class CBCoupling;
class CBDialGaugeMeasurement;
class CBFlange;
class CBMachine;
class CBManualMeasurement;
class CBMoveMeasurement;
class CBOstrelMeasurement;
class CBSensorBaseMeasurement;
class CBSFFeetState;
class CBToleranceTable;
class CBTrain;
class CUnitFormat;

// Turns an instrument shaft train into the host's train, for display. The
// instrument train is only read: converting leaves the device document as
// it was. Nothing is reported in this direction; the error list stays empty.
//
// Units cross once: instrument angles of couplings, targets, tolerances and
// move measurements are radians, the host's milliradians; -999.666 arrives
// as the host's undefined 3.4e38.
//
// The walk is shared with the shaft engines of other instruments: they
// create, keep and finish the host measurements of their own kinds through
// the protected hooks.
class CConverterTolvaneToPCShaft : public CBaseConverter
{
public:
    CConverterTolvaneToPCShaft();
    ~CConverterTolvaneToPCShaft() override;

    // Replaces the host train's elements by the instrument's; false for a
    // null target.
    bool Convert(CBTrain& source, CAxoTrain* target);
    // A lone tolerance table; false when either is null.
    bool ConvertToleranceTable(CBToleranceTable* source, CAxoTolerance* target);

    // The enumeration maps; a value outside a table gets its default.
    static int MapOrientation(int orientation);
    static int MapShimMode(int mode);
    static int MapCouplingType(int type);
    static int MapCouplingMode(int format);
    static int MapToleranceType(int type);
    static int MapInterpolationType(int type);
    static int MapMeasurementMode(int mode);
    static int MapDialGaugeMethod(int method);
    static int MapReferenceType(int type);
    static int MapFlangeShape(int shape);
    static int MapBoltPattern(int mountType);
    static bool MapFlangeViewDirection(int direction);
    static bool MapBearingType(int type);
    // placement: as CBMachine::GetFixationPlacement answers it (-1 for a
    // machine without exactly one fixation).
    static std::uint16_t MapFixationPlacement(int placement);
    // The host picture of a machine; placement is the mapped one. Always true.
    static bool MapMachinePictureType(int machineType, int pictureVariant, int fixationCount,
                                      int placement, int& pictureType, int& pictureSubType);
    // Turns the angles of a pair in the host coupling mode from radians into
    // milliradians.
    static void ConvertTargetUnits(int couplingMode, float& first, float& second);
    // What a host tolerance table takes as coupling diameter and spacer
    // distance, from the instrument coupling (its type in instrument numbers)
    // and the RPM of the table's first row.
    static float GetToleranceTableDiameter(CBBaseCoupling& coupling, double rpm);
    static float GetToleranceTableDistance(CBBaseCoupling& coupling, double rpm);

    // Seconds since 1970; 0 for a time never set.
    static std::time_t ToPCTime(const QDateTime& time);
    // An angle from radians into the host's milliradians.
    static float ToPCAngle(double rad);

protected:
    // A new host measurement of the instrument measurement's kind, filled;
    // null for a kind this engine does not convert.
    virtual CAxoBaseMeasurement* CreateMeasurement(CBBaseMeasurement& source, CBCoupling& coupling);
    // Whether a converted measurement joins the host coupling; one that does
    // not is released.
    virtual bool KeepMeasurement(const CAxoBaseMeasurement& measurement) const;
    // Called when a coupling's measurements are converted.
    virtual void FinishCoupling(CBCoupling& source, CAxoCoupling& target);

    // What the kinds of measurements carry, for the hooks.
    static void ConvertMeasurementBase(CBBaseMeasurement& source, CAxoBaseMeasurement& target);
    static void ConvertSensorData(CBSensorBaseMeasurement& source,
                                  CAxoSensorBaseMeasurement& target);
    static void ConvertDialGauge(CBDialGaugeMeasurement& source,
                                 CAxoDialIndicatorMeasurement& target);
    static void ConvertManual(CBManualMeasurement& source, CAxoManualMeasurement& target);
    static void ConvertMove(CBMoveMeasurement& source, CAxoSensorMoveMeasurement& target);
    static void ConvertOstrel(CBOstrelMeasurement& source, CAxoOstrelMeasurement& target);

    // A length the host keeps as text: written in the host's unit format and
    // read back by the target. An undefined value leaves the target as it is.
    static void SetFormatted(CAxoValue& target, const CBValue& source, const CUnitFormat& format);

private:
    void ConvertElements(CBTrain& source, CAxoTrain& target);
    static void ConvertMachine(CBMachine& source, CAxoMachine& target, const CUnitFormat& format);
    static void ConvertFixations(CBMachine& source, CAxoMachine& target,
                                 const CUnitFormat& format);
    static void ConvertThermalGrowth(CBMachine& source, CAxoMachine& target);
    static void ConvertFlange(CBFlange& source, CAxoFlange& target);
    static void ConvertBearing(const CBBearing& source, CAxoBearing& target);
    static void ConvertSoftFeet(CBMachine& source, CAxoMachine& target);
    static void ConvertFeetState(CBSFFeetState& source, CAxoSoftFoot& target);
    static void ConvertHistory(CBTrain& source, CAxoTrain& target);

    void ConvertCoupling(CBCoupling& source, CAxoCoupling& target, const CUnitFormat& format);
    static void ConvertCouplingBase(CBBaseCoupling& source, CAxoBaseCoupling& target,
                                    const CUnitFormat& format);
    static void ConvertTargets(CBCoupling& source, CAxoCoupling& target,
                               const CUnitFormat& format);
    void ConvertTolerance(CBCoupling& source, CAxoCoupling& target, const CUnitFormat& format);
    void ConvertMeasurements(CBCoupling& source, CAxoCoupling& target);
};
