#pragma once

#include "CDocument.h"

class CAxoFlatPositionPlane;
class CAxoObject;
class CRestrictionValidator;

// The host's own documents as the converters see them. The host implements
// every operation; documents that hold no plane answer null and 0 to the
// plane operations.
class CMVHostDocument : public CDocument
{
    DECLARE_DYNAMIC(CMVHostDocument)

public:
    // The alignment object that receives or supplies a conversion's data: a
    // train, or a tolerance document's tolerance. Callers take the kind they
    // need with KindCast; another kind or none is a failure.
    virtual CAxoObject* GetTrain() = 0;
    // Told after a conversion into the host filled the document.
    virtual void NotifyConverted() = 0;

    virtual CAxoFlatPositionPlane* GetPlane() = 0;
    // The document keeps the validator and ends it with its Release.
    virtual void SetValidator(CRestrictionValidator* validator) = 0;
    virtual BOOL SplitPlane(CAxoFlatPositionPlane* plane, CRestrictionValidator* validator,
                            DWORD flags) = 0;
    // Produces the instrument files of a split plane at the target path.
    virtual BOOL ReducePlane(const wchar_t* targetPath, CAxoFlatPositionPlane* plane,
                             LPVOID context, DWORD flags) = 0;
};
