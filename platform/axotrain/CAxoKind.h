#pragma once

// The kind ids of the host's alignment model: every class answers its own id
// (GetKind) and recognises its bases' ids (IsKind). The ids of the shaft
// measurements and of the flat train element are the host's own, the others
// this stand-in's.
class CAxoKind
{
public:
    enum EKind : int
    {
        Object = 16384,
        Train = 16385,
        TrainElement = 16386,
        ShaftTrainElement = 16387,
        Machine = 16388,
        Fixation = 16389,
        Foot = 16390,
        Flange = 16391,
        Bearing = 16392,
        Bolt = 16393,
        BearingPoint = 16394,
        SoftFoot = 16395,
        BaseCoupling = 16396,
        Coupling = 16397,
        Target = 16398,
        Tolerance = 16399,
        TolElement = 16400,
        HistoryEntry = 16401,
        BaseMeasurement = 16512,
        SensorBaseMeasurement = 16513,
        ManualMeasurement = 16514,
        DialIndicatorMeasurement = 16515,
        SensorMoveMeasurement = 16516,
        OstrelMeasurement = 16517,
        SensorPrismBaseMeasurement = 16518,
        WexfoldMeasurement = 16520,
        BaseEllipse = 16528,
        Ellipse = 16529,
        MeasPoint = 16530,
        HollinElement = 16896,
        HollinPresetElement = 16897,
        HollinTrainElement = 16898,
        HollinLaserSetup = 16899,
        HollinBore = 16900,
        HollinGroup = 16901,
        HollinPlane = 16902,
        HollinTrendPoint = 16903,
        HollinSpliceTable = 16904,
        HollinSpliceTableItem = 16905,
        HollinDeviceCompatibility = 16906,
        MeasuringUnit = 16907,
        LaserInfo = 16908,
        SensorInfo = 16909,
        MeasurementJob = 16910,
        HollinMeasurement = 16912,
        HollinSensorMeasurement = 16913,
        HollinEllipseMeasurement = 16914,
        HollinDialIndicatorMeasurement = 16915,
        HollinManualMeasurement = 16916,
        HollinMoveMeasurement = 16917,
        HollinAbsoluteMeasurement = 16918,
        HollinTwoPointMeasurement = 16919,
        HollinTurbineMeasurement = 16920,
        // The flatness model; the train element's id is the host's own.
        FlatTrainElement = 17153,
        FlatDeviceCompatibility = 17154,
        FlatPlane = 17155,
        FlatPositionPlane = 17156,
        FlatPoint = 17157,
        FlatMeasurement = 17158
    };

    // The class name of a kind, for dumps; null for an id no class has.
    static const wchar_t* GetName(int kind);
};
