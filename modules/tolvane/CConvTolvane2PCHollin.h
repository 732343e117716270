#pragma once

#include "CDeviceConverter.h"

// A Tolvane bore / centerline file ("CTolvaneHollinDoc") into a host bore
// or centerline document ("CHollinDoc" or "CQuilletDoc"): the job into the
// host train, then the properties the document took from the file header
// when it opened; the host document is told. A document without a job, a
// host document without a train, or a failed conversion answers E_FAIL, and
// neither the properties nor the host document hear of it.
class CConvTolvane2PCHollin : public CDeviceConverter
{
    DECLARE_SERIAL(CConvTolvane2PCHollin)

public:
    CConvTolvane2PCHollin();
    ~CConvTolvane2PCHollin() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
