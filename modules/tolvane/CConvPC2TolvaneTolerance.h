#pragma once

#include "CDeviceConverter.h"

// A host tolerance document ("CToleranceDoc") into a Tolvane tolerance
// table ("CTolvaneToleranceDoc"), without a limit test. The table is built
// aside and replaces the document's only when the whole conversion came
// through.
class CConvPC2TolvaneTolerance : public CDeviceConverter
{
    DECLARE_SERIAL(CConvPC2TolvaneTolerance)

public:
    CConvPC2TolvaneTolerance();
    ~CConvPC2TolvaneTolerance() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
