#pragma once

#include "CDeviceConverter.h"

// A Tolvane tolerance table ("CTolvaneToleranceDoc") into a host
// tolerance document ("CToleranceDoc"): the table, then its header's name
// (when it has one) and comment into the host file's properties.
class CConvTolvane2PCTolerance : public CDeviceConverter
{
    DECLARE_SERIAL(CConvTolvane2PCTolerance)

public:
    CConvTolvane2PCTolerance();
    ~CConvTolvane2PCTolerance() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
