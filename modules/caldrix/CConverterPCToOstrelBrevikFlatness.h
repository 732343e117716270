#pragma once

#include "CBaseConverter.h"

#include <QList>

#include <functional>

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

// Fills an instrument flatness or straightness job from the host's model:
// the plane of each flat train element becomes the job's grid (a later one
// replaces an earlier one's), its device-compatibility record gives back the
// parameters that the conversion to the host put there, and the plane's
// reference type decides the results' zero and reference mode. Host
// undefined values arrive as -999.666, radians as degrees.
//
// The grid is filled as the host holds it, not arranged: its points carry
// the host's names, set by hand, and its lines the host's dimensions. The
// job arranges them when it is read again.
//
// What the instrument cannot hold (more measurements on a point than it
// keeps, more fixed points than the grid takes) is left out here with a
// warning trace naming the point; the converter class refuses such planes
// before they come here.
class CConverterPCToOstrelBrevikFlatness : public CBaseConverter
{
public:
    // The most measurements a point of the instrument keeps: the newest.
    static constexpr int MAX_MEASUREMENTS = 3;

    // 0 when a plane converted, else the first failing grid conversion's
    // answer, or 1 when the train holds no flat plane of type 0, 1 or 2.
    int Convert(CBOOmbrelWork& work, CAxoTrain* train);
    // 0, and nothing done, for a null grid or plane; 1 when a point or a
    // measurement does not convert, and the grid keeps the lines made
    // before.
    int ConvertRectangularGrid(CBOGrid* grid, CAxoFlatPositionPlane* plane);
    int ConvertCircularGrid(CBOGrid* grid, CAxoFlatPositionPlane* plane);
    int ConvertSingleLineGrid(CBOGrid* grid, CAxoFlatPositionPlane* plane);
    // The step of the rectangular and circular conversions for each plane
    // row: a new point of the grid for each source, made by make(column)
    // and converted from it, appended to points. A point that does not
    // convert ends the row with its answer, and the new points, not the
    // grid's yet, are deleted.
    int ConvertRow(const QList<CAxoFlatPoint*>& sources, const std::function<CBOPoint*(int)>& make,
                   QList<CBOPoint*>& points);
    int ConvertPoint(CBOPoint* target, CAxoFlatPoint* source);
    int ConvertMeasurement(CBOMeasurement* target, CAxoFlatMeasurement* source);
    // 1 when the element has no record, else 0.
    int ConvertParameters(CBOOmbrelWork& work, CAxoFlatTrainElement* element);

    // The results' zero mode and reference mode of a host reference type.
    static void MapReferenceType(int referenceType, int& zeroMode, int& referenceMode);

    static Diagnostics::CSwitch& GetTraceSwitch();

private:
    static QList<CAxoFlatPoint*> RowOf(const CAxoFlatPositionPlane& plane, int row);
    int ConvertPlane(CBOOmbrelWork& work, CAxoFlatTrainElement& element,
                     CAxoFlatPositionPlane& plane);
};
