#pragma once

#include "CBArchive.h"
#include "CBObject.h"

// The frame of classId around an object's fields: read() while reading,
// write() while writing, each answering whether it succeeded. A part that
// fails leaves the frame open and answers false; otherwise the answer is
// the archive's state after the frame.
template <typename Read, typename Write>
bool SerializeFields(CBObject& object, CBArchive& ar, int classId, Read read, Write write)
{
    if (!object.BeginObject(ar, classId))
        return ar.IsOk();
    if (!(ar.IsReading() ? read() : write()))
        return false;
    object.EndObject(ar, classId);
    return ar.IsOk();
}
