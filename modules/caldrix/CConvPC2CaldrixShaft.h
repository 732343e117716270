#pragma once

#include "CDeviceConverter.h"

// A host shaft document ("CShaftDoc") into a Caldrix shaft file
// ("CCaldrixShaftDoc"): the host train is first tested against what the
// instrument can hold and the findings shown; only then is anything written,
// and the host file's properties follow it. A conversion the engine cannot
// finish fails, and nothing follows it.
class CConvPC2CaldrixShaft : public CDeviceConverter
{
    DECLARE_SERIAL(CConvPC2CaldrixShaft)

public:
    CConvPC2CaldrixShaft();
    ~CConvPC2CaldrixShaft() override;

    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

    // The engine's findings under the Caldrix titles (see
    // CDeviceConverter::ShowErrorList).
    static HRESULT ShowErrorList(CBaseConverter& engine);

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
