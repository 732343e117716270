#pragma once

#include "CBaseConverter.h"

#include <QDateTime>

#include <cstdint>

class CAxoHollinBore;
class CAxoHollinGroup;
class CAxoHollinLaserSetup;
class CAxoHollinMeasurement;
class CAxoHollinPlane;
class CAxoHollinPresetElement;
class CAxoHollinSensorMeasurement;
class CAxoHollinTrainElement;
class CAxoHollinTrendPoint;
class CAxoMeasPoint;
class CAxoMeasurementJob;
class CAxoMeasuringUnit;
class CAxoTrain;
class CBHElement;
class CBHGroup;
class CBHLaserSetup;
class CBHLinePreset;
class CBHMeasurementPlane;
class CBHMeasurementXy;
class CBHMeasurementXySensor;
class CBHMeasuringUnit;
class CBHOverhaul;
class CBHTrendPoint;
class CBMeasuredPoint;

// Turns an instrument bore / centerline job into the host's train: one Hollin
// train element with the job's laser setups, bores with their planes and
// measurements, groups, preset line and splice table. The job is only read.
// Enumerations cross through fixed tables, a value outside a table taking its
// default; -999.666 arrives as the host's undefined 3.4e38, angles of points
// in radians, times as seconds since 1970 UTC (a null time as
// CAxoSettings::NULL_TIME).
//
// Measurements, splice items and presets name setups and planes by id: an id
// that leads nowhere leaves the item out (a measurement falls back on the
// only setup when there is one), never a dangling pointer.
class CConverterOstrelBrevikToPCQuillet : public CBaseConverter
{
public:
    // Replaces the train's elements; fills job when given. A null source or
    // target adds error 1 and answers false; false when a step fails, and
    // the steps after it are not run.
    bool Convert(CBHOverhaul* source, CAxoTrain* target, CAxoMeasurementJob* job);

    // The enumeration maps, instrument value -> host value.
    static int MapReferenceType(int referenceLine, int optimizing);
    static int MapResultViewType(int viewType);
    static int MapResultType(int type);
    static int MapAxisNameMode(int labelsMode);
    static int MapCoordinateSystem(int system);
    static int MapNamingSchema(int schema);
    static int MapLaserSetupType(int type);
    static int MapLaserType(int type);
    static int MapSensorType(int type);
    static int MapLaserSetupDirection(int direction);
    static int MapBoreType(int elementType);
    static int MapGroupType(int type);
    static int MapCorrectionMethod(int method);
    static int MapSpliceMethod(int method);
    static int MapCurveApproximation(int algorithm);
    // 0 for a mode that leaves the host measurement's own.
    static int MapOvalMode(int mode);
    static int MapMoveDirection(int direction);
    // A plane of an element of type 5 is host type 3; else 0 -> 1, 1 -> 2.
    static int MapPlaneType(int elementType, int planeType);

    // Seconds since 1970 UTC, milliseconds dropped; a null time is
    // CAxoSettings::NULL_TIME.
    static std::int64_t ToPCTime(const QDateTime& time);
    // The four readings, the angle in radians and the enabled flag.
    static void ToPCPoint(CAxoMeasPoint& out, const CBMeasuredPoint& in);
    // A new free host trend point: the point, its time and its
    // collected-in-trend-screen flag.
    static CAxoHollinTrendPoint* CreateTrendPoint(const CBHTrendPoint& in);

private:
    static void ConvertJob(CBHOverhaul& source, CAxoMeasurementJob& job);
    static void ConvertSettings(CBHOverhaul& source, CAxoTrain& train, CAxoHollinTrainElement& te);
    bool ConvertLaserSetups(CBHOverhaul& source, CAxoHollinTrainElement& te);
    static CAxoHollinLaserSetup* CreateLaserSetup(CBHLaserSetup& source);
    static CAxoMeasuringUnit* CreateUnit(CBHMeasuringUnit* source);
    bool ConvertBores(CBHOverhaul& source, CAxoHollinTrainElement& te);
    bool ConvertPlanes(CBHElement& element, CAxoHollinBore& bore, CAxoHollinTrainElement& te);
    bool ConvertGroups(CBHOverhaul& source, CAxoHollinTrainElement& te);
    bool ConvertGroup(CBHOverhaul& source, CBHGroup& group, CAxoHollinTrainElement& te);
    static void AddGroupPlanes(CBHOverhaul& source, int groupId, CAxoHollinGroup& group,
                               const CAxoHollinTrainElement& te);
    bool ConvertSplice(CBHOverhaul& source, CAxoHollinTrainElement& te);
    static bool ConvertPresets(const CBHLinePreset& source, CAxoHollinPresetElement& target,
                               const CAxoHollinTrainElement& te);
    bool ConvertMeasurements(CBHMeasurementPlane& source, CAxoHollinPlane& plane,
                             const CAxoHollinTrainElement& te);
    static CAxoHollinMeasurement* CreateMeasurement(CBHMeasurementXy& source);
    static void ConvertSensorData(CBHMeasurementXySensor& source,
                                  CAxoHollinSensorMeasurement& target);
};
