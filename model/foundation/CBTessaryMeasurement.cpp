/*
 * Reuses the ellipse measurement for storage, copying and file format, wrapping the ellipse frame
 * in a frame of the Tessary class id. It reports kind 5 and state 0, and has no results of its
 * own: Check fails, and each result getter zeroes its outputs and answers false.
 */
#include "CBTessaryMeasurement.h"

#include "CBArchive.h"
#include "ClassIds.h"

namespace
{
constexpr int tessaryKind = 5;
}

CBTessaryMeasurement::CBTessaryMeasurement(QObject* parent, const char* name)
    : CBEllipseMeasurement(parent, name)
{
}

CBTessaryMeasurement::CBTessaryMeasurement(const CBTessaryMeasurement* source, QObject* parent,
                                           const char* name)
    : CBEllipseMeasurement(source, parent, name)
{
}

int CBTessaryMeasurement::GetClassId()
{
    return ClassId::CBTessaryMeasurement;
}

bool CBTessaryMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBTessaryMeasurement))
        return false;
    // The ellipse part is written or read inside this frame. EndObject runs even when that part
    // failed, and the ellipse result and the archive state together decide the answer.
    const bool ellipse = CBEllipseMeasurement::Serialize(ar);
    EndObject(ar, ClassId::CBTessaryMeasurement);
    return ellipse && ar.IsOk();
}

int CBTessaryMeasurement::GetMeasurementType()
{
    return tessaryKind;
}

int CBTessaryMeasurement::GetState()
{
    return 0;
}

bool CBTessaryMeasurement::Check()
{
    return false;
}

bool CBTessaryMeasurement::GetResults(double orientation0[2], double orientation1[2])
{
    orientation0[0] = orientation0[1] = 0.0;
    orientation1[0] = orientation1[1] = 0.0;
    return false;
}

bool CBTessaryMeasurement::GetAngularity(double& value, int)
{
    value = 0.0;
    return false;
}

bool CBTessaryMeasurement::GetOffset(double& value, int)
{
    value = 0.0;
    return false;
}

CBTessaryMeasurement& CBTessaryMeasurement::operator=(const CBTessaryMeasurement& other)
{
    CBEllipseMeasurement::operator=(other);
    return *this;
}
