#pragma once

#include "CMVHostDocument.h"

#include <memory>

// What the host's shaft, tolerance and bore documents share: they hold an
// alignment object of the host model (GetTrain) that a conversion fills or
// reads, and no plane. DeleteContents starts a new, empty object.
class CHostAlignmentDoc : public CMVHostDocument
{
    DECLARE_DYNAMIC(CHostAlignmentDoc)

public:
    // The stand-in host has no view to refresh.
    void NotifyConverted() override;
    void DeleteContents() override;

    CAxoFlatPositionPlane* GetPlane() override;
    // Never given to these documents: only flatness and straightness
    // documents hold a plane to validate.
    void SetValidator(CRestrictionValidator* validator) override;
    BOOL SplitPlane(CAxoFlatPositionPlane* plane, CRestrictionValidator* validator,
                    DWORD flags) override;
    BOOL ReducePlane(const wchar_t* targetPath, CAxoFlatPositionPlane* plane, LPVOID context,
                     DWORD flags) override;

protected:
    // Replaces the alignment object with a new, empty one.
    virtual void ResetObject() = 0;
};

// A host document whose alignment object is an Object of its own.
template <class Object> class CHostObjectDoc : public CHostAlignmentDoc
{
public:
    CAxoObject* GetTrain() override { return m_object.get(); }

protected:
    void ResetObject() override { m_object = std::make_unique<Object>(); }

private:
    std::unique_ptr<Object> m_object = std::make_unique<Object>();
};
