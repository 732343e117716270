#pragma once

#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHLineTransformation.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyMove.h"
#include "CBHOverhaul.h"
#include "CBHSplice.h"
#include "OverhaulFixtures.h"
#include "SpliceFixtures.h"
#include "StructureTestSupport.h"
#include "XyFixtures.h"

#include <initializer_list>
#include <vector>

// Planes measured with laser setups, for the splice geometry.

// Adds to the plane a complete Move of the setup by (0.1, 0.1).
inline CBHMeasurementXy* AddMove(CBHMeasurementPlane& plane, CBHLaserSetup* setup)
{
    CBHMeasurementXyMove move;
    move.AddPoint(0, 0, 0, 0, 0);
    move.SetMoveValues(CBHResultXy(0.1, 0.1));
    move.SetLaserSetup(setup);
    return plane.AddMeasurement(move, false);
}

// Slope and offset of a line, within rounding; the undefined mark exactly.
inline void ExpectLine(const CBHLineTransformation& line, double slope, double offset)
{
    ExpectNear(line.GetSlope(), slope);
    ExpectNear(line.GetOffset(), offset);
}

// A result within rounding; the undefined mark exactly.
inline void ExpectResult(const CBHResultXy& result, double x, double y)
{
    ExpectNear(result.GetX(), x);
    ExpectNear(result.GetY(), y);
}

// A bore job for the splices: laser setups of the types given, in that
// order, and at each position given an element of type 2 with its one
// measured plane. Positions given in axis order are also the planes'
// indexes in the structure.
class CSpliceJob
{
public:
    CSpliceJob(std::initializer_list<int> setupTypes, std::initializer_list<double> positions)
    {
        for (const int type : setupTypes)
            setups.push_back(job.AddLaserSetup(type));
        for (const double position : positions)
            planes.push_back(
                PlaneOf(job, AddElementAt(job.GetStructure(), CBHElement::Type2, position)));
    }

    int Id(int setup) const { return setups[std::size_t(setup)]->GetId(); }
    CBHLaserSetup* Setup(int setup) const { return setups[std::size_t(setup)]; }
    CBHMeasurementPlane& Plane(int plane) const { return *planes[std::size_t(plane)]; }
    int PlaneId(int plane) const { return Plane(plane).GetId(); }
    CBHSplice& Splice() { return job.GetSplice(); }
    CBHSpliceTable& Table() { return job.GetSplice().GetSpliceTable(); }

    // (x, y) measured with the setup at the plane.
    CBHMeasurementXy* Measure(int setup, int plane, double x, double y, bool selected = true)
    {
        return AddManual(Plane(plane), Setup(setup), x, y, At(1), selected);
    }

    // The plane's result in the setup's line.
    CBHResultXy ResultIn(int plane, int setup) const
    {
        return Plane(plane).GetResultInSetup(Setup(setup));
    }

    CBHOverhaul job;
    std::vector<CBHLaserSetup*> setups;
    std::vector<CBHMeasurementPlane*> planes;
};

// One reading of a job: (x, y) measured with a setup at a plane.
struct SReading
{
    int setup;
    int plane;
    double x;
    double y;
};

inline void Measure(CSpliceJob& job, std::initializer_list<SReading> readings)
{
    for (const SReading& r : readings)
        job.Measure(r.setup, r.plane, r.x, r.y);
}

// The plane ids of a job's planes by their places.
inline QList<qint32> PlaneIds(const CSpliceJob& job, std::initializer_list<int> planes)
{
    QList<qint32> ids;
    for (const int plane : planes)
        ids.append(job.PlaneId(plane));
    return ids;
}
