#pragma once

#include "CAxoTrain.h"
#include "CHostAlignmentDoc.h"

#include <memory>
#include <string>
#include <vector>

// What the host's flatness and straightness documents share: a train of the
// host model whose first flat element's plane is the document's plane, and
// the validator of the instrument's limits a conversion gave it, kept until
// replaced or the document's contents go. The stand-in host splits and
// reduces nothing: asked to split, it prints why the plane does not fit.
class CHostPlaneDoc : public CHostObjectDoc<CAxoTrain>
{
    DECLARE_DYNAMIC(CHostPlaneDoc)

public:
    ~CHostPlaneDoc() override;

    void DeleteContents() override;

    // The first flat element's plane; null without one.
    CAxoFlatPositionPlane* GetPlane() override;
    void SetValidator(CRestrictionValidator* validator) override;
    // Prints each finding of the plane, measurement and fixed-point checks
    // on a line of its own; answers 0.
    BOOL SplitPlane(CAxoFlatPositionPlane* plane, CRestrictionValidator* validator,
                    DWORD flags) override;
    BOOL ReducePlane(const wchar_t* targetPath, CAxoFlatPositionPlane* plane, LPVOID context,
                     DWORD flags) override;

    // Whether the document holds a validator.
    bool HasValidator() const;
    // The texts of what the held validator's plane and measurement checks
    // and the fixed-point limit find: none when the plane can go back to
    // the instrument whole.
    std::vector<std::wstring> CheckPlane();

private:
    // The checks' texts, and the host's own of the plane's fixed points.
    static std::vector<std::wstring> Findings(CRestrictionValidator& validator,
                                              const CAxoFlatPositionPlane* plane);

    struct SRelease
    {
        void operator()(CRestrictionValidator* validator) const;
    };
    std::unique_ptr<CRestrictionValidator, SRelease> m_validator;
};
