#pragma once

#include <QString>

class CBToleranceTable;
class CBTrain;

// The built-in sample files of the simulated instrument, made with the
// instrument model as the instrument itself would make them. Each builder
// answers false at the first step the model refuses, so that a sample is
// written whole or not at all.
class CSampleFiles
{
public:
    // A motor driving a pump, both on feet, with one sensor measurement of
    // their coupling and its standard tolerance.
    static bool BuildMotorAndPump(CBTrain& train);
    // A motor, a flange-mounted gearbox and a fan: targets on both
    // couplings, a soft-foot check of the motor, measurements as found and as
    // left under two history labels.
    static bool BuildFanDrive(CBTrain& train);
    // The Caldrix's motor and pump on feet, the motor's two feet fixed: their
    // coupling with the sensor distances, a tolerance table of its own, a
    // Wexfold measurement and a move after it.
    static bool BuildCaldrixMotorAndPump(CBTrain& train);
    // The Caldrix's motor, flange-mounted gearbox and compressor, with a
    // dial-gauge measurement of the gearbox coupling, which the instrument
    // cannot show: the way back warns of it.
    static bool BuildCaldrixCompressorDrive(CBTrain& train);
    // The site's own tolerance table for pumps.
    static bool BuildPumpTolerances(CBToleranceTable& table);

    // Writes the samples, the bore job of CSampleBoreJob among them, into
    // the folder as the instrument names them (the user hierarchy "Service"
    // first), each under the instrument's settings of its kind, and the
    // simulator's description (CSimulatorConfig) of the Tolvane instrument
    // with that folder, of an Ostrel Brevik instrument with the jobs of
    // CSampleFlatnessJobs (a straightness file and 1 x 6, 3 x 4 and circular
    // flatness files) and of a Caldrix instrument with its two shaft files,
    // whose folders "brevik" and "caldrix" lie beside the description. False, with the reason, when
    // anything fails.
    static bool Write(const QString& instrumentFolder, const QString& configFile,
                      QString& error);
};
