#pragma once

#include "CDeviceConverter.h"

// A host bore or centerline document ("CHollinDoc" or "CQuilletDoc") into a
// Tolvane bore / centerline file ("CTolvaneHollinDoc"): the host train is
// first tested against the instrument's limits and functions and the
// findings shown; only then is the job written, the host file's properties
// follow it and its result polygon is made anew. A host document without a
// bore / centerline train, or a Tolvane document without a job, answers
// E_FAIL.
class CConvPC2TolvaneHollin : public CDeviceConverter
{
    DECLARE_SERIAL(CConvPC2TolvaneHollin)

public:
    CConvPC2TolvaneHollin();
    ~CConvPC2TolvaneHollin() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
