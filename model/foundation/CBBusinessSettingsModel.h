#pragma once

#include <QString>

// One installed model answers every option the instrument model asks of
// CBBusinessSettings. The device modules derive their models from the shaft
// and bore layers; the pure operations are theirs to answer.
class CBBusinessSettingsModel
{
public:
    // Keys of QueryInt / QueryBool asked by the shaft model.
    enum EShaftKey
    {
        ShaftMaxMachines = 6,          // int: most machines in a train
        ShaftMaxFixations = 7,         // int: most fixations of a machine
        ShaftMaxMeasurements = 8,      // int: most measurements of a coupling
        ShaftMaxSoftFootStates = 9,    // int: most soft-foot states (at most 100 is used)
        ShaftMaxSupportPoints = 10,    // int: most support points of a bearing
        ShaftMaxBolts = 11,            // int: most bolts of a flange
        ShaftTolerances60Hz = 12,      // bool: built-in tolerance tables for 60 Hz
        ShaftSensorSpacerDistance = 13 // bool: couplings keep a sensor-to-spacer distance
    };

    // Keys of QueryInt / QueryBool asked by the bore model.
    enum EBoreKey
    {
        BoreMaxElements = 6,           // int: most elements while BoreLargeElementLimit is off
        BoreMaxElementsLarge = 7,      // int: most elements while BoreLargeElementLimit is on
        BoreMaxSupportPoints = 8,      // int: most support points of a result plane
        BoreControlSensorPort = 9,     // int: port of the control sensor
        BoreLargeElementLimit = 10,    // bool: BoreMaxElementsLarge applies
        BoreAlternativeDefaults = 11,  // bool: view type 2 offered, alternative job defaults
        BoreExtraElementTypes = 16     // bool: element types 0, 1 and 7 are offered
    };

    CBBusinessSettingsModel() = default;
    virtual ~CBBusinessSettingsModel() = default;
    CBBusinessSettingsModel(const CBBusinessSettingsModel&) = delete;
    CBBusinessSettingsModel& operator=(const CBBusinessSettingsModel&) = delete;

    virtual int GetClassId();
    virtual int GetAngleUnit();
    virtual int GetTemperatureUnit() = 0;
    virtual int GetUnitSystem() = 0;
    virtual QString GetUserName() = 0;
    virtual QString GetDeviceId() = 0;
    virtual QString GetString7();
    virtual char GetSeparatorChar();
    // Each answers whether the model knows the key; value is set either way.
    virtual bool QueryBool(int key, bool& value);
    virtual bool QueryDouble(int key, double& value);
    virtual bool QueryInt(int key, int& value);
};
