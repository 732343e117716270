#pragma once

#include "CDeviceConverter.h"

// A Caldrix shaft file ("CCaldrixShaftDoc") into a host shaft document
// ("CShaftDoc"): the train, then the file header's strings and time into
// the host file's properties; the host document is told.
class CConvCaldrix2PCShaft : public CDeviceConverter
{
    DECLARE_SERIAL(CConvCaldrix2PCShaft)

public:
    CConvCaldrix2PCShaft();
    ~CConvCaldrix2PCShaft() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
