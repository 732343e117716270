#pragma once

#include "CBArchive.h"
#include "CBObject.h"

// The frame of an object that stores nothing but its frame: the grids keep
// such members so that their files hold the frames the instrument writes.
inline bool SerializeEmptyFrame(CBObject& object, CBArchive& ar, int classId)
{
    if (!object.BeginObject(ar, classId))
        return ar.IsOk();
    object.EndObject(ar, classId);
    return ar.IsOk();
}
