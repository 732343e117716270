#pragma once

#include "CBOSensorMeasurement.h"
#include "CBaseConverter.h"

#include <string>

class CAxoFlatMeasurement;
class CAxoFlatPoint;
class CAxoFlatPositionPlane;
class CAxoFlatTrainElement;
class CAxoTrain;
class CBOGrid;
class CBOMeasurement;
class CBOOmbrelWork;
class CBOPoint;

namespace Diagnostics
{
class CSwitch;
}

// Turns an instrument flatness or straightness job into the host's model:
// one position plane with its points and measurements on the train's flat
// element (made when the train has none), and the device-compatibility
// record that carries the job's measurement and results parameters across
// for the way back. The job is only read. Rectangular grids become planes
// of type 1, circular ones of type 2 with the innermost ring as row 0, a
// single line a plane of type 0 with one row. Angles arrive in radians,
// -999.666 as the host's undefined 3.4e38, times as seconds since 1970.
//
// The operations answer 0 when they ran through; 1 for a missing object or
// a grid of no known type, and a step's non-zero answer is passed up.
class CConverterOstrelBrevikToPCFlatness : public CBaseConverter
{
public:
    // A copy of a sensor or move measurement whose reading it hands out as
    // the host's floats: readings of plane 0 and 1, orientation 0 and 1, and
    // the rotation angle in degrees.
    class ConverterCBOSensorMeasurement : public CBOSensorMeasurement
    {
    public:
        explicit ConverterCBOSensorMeasurement(const CBOSensorMeasurement& source);

        float GetPCReading1() const;
        float GetPCReading2() const;
        float GetPCReading3() const;
        float GetPCReading4() const;
        float GetPCAngle() const;
    };

    // The plane is attached to the train only when the grid converted; else
    // it is destroyed and the train stays as it was. 1 for a null train.
    int Convert(CAxoTrain* train, CBOOmbrelWork& work);
    int ConvertGrid(CAxoFlatPositionPlane* plane, CBOGrid* grid);
    // 0, and nothing done, for a null plane or grid.
    int ConvertRectangularGrid(CAxoFlatPositionPlane* plane, CBOGrid* grid);
    int ConvertCircularGrid(CAxoFlatPositionPlane* plane, CBOGrid* grid);
    int ConvertSingleLineGrid(CAxoFlatPositionPlane* plane, CBOGrid* grid);
    int ConvertPoint(CAxoFlatPoint* target, CBOPoint* source);
    // The step of ConvertPoint for each device measurement: a new host
    // measurement converted from source and added to target. One that does
    // not convert, or that target does not take, is released, and the
    // answer is not 0.
    int AddMeasurement(CAxoFlatPoint* target, CBOMeasurement* source);
    int ConvertMeasurement(CAxoFlatMeasurement* target, CBOMeasurement* source);
    int ConvertDeviceCompatibility(CAxoFlatTrainElement* element, CBOOmbrelWork& work);

    // The host's reference type of the results' zero and reference mode.
    static int MapReferenceType(int zeroMode, int referenceMode);
    // The leading decimal number of a sensor text's characters 4 to 7 (of
    // the whole text when it has 4 characters or fewer), in 16 bits.
    static short SensorNumber(const std::wstring& text);

    static Diagnostics::CSwitch& GetTraceSwitch();
};
