#pragma once

#include "CDeviceConverter.h"

// A Tolvane shaft file ("CTolvaneShaftDoc") into a host shaft document
// ("CShaftDoc"): the train, then the file header's strings and time into
// the host file's properties; the host document is told.
class CConvTolvane2PCShaft : public CDeviceConverter
{
    DECLARE_SERIAL(CConvTolvane2PCShaft)

public:
    CConvTolvane2PCShaft();
    ~CConvTolvane2PCShaft() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
