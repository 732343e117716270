#pragma once

#include "CDeviceConverter.h"

// A host shaft document ("CShaftDoc") into a Tolvane shaft file
// ("CTolvaneShaftDoc"): the host train is first tested against the
// instrument's limits and the findings shown; only then is anything written,
// and the host file's properties follow it.
class CConvPC2TolvaneShaft : public CDeviceConverter
{
    DECLARE_SERIAL(CConvPC2TolvaneShaft)

public:
    CConvPC2TolvaneShaft();
    ~CConvPC2TolvaneShaft() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
