#pragma once

#include "CDeviceConverter.h"

// An Ostrel Brevik flatness file ("COstrelBrevikFlatnessDoc") into a host
// flatness document ("CFlatnessDoc"), or, created as the straightness class,
// a straightness file into a host straightness document: the work's grid
// becomes the host train's plane, the file's descriptive properties (never
// "name") cross, and the host document is given a validator of the
// instrument's limits on its plane, which it keeps.
class CConvOstrelBrevik2PCFlatness : public CDeviceConverter
{
    DECLARE_SERIAL(CConvOstrelBrevik2PCFlatness)

public:
    CConvOstrelBrevik2PCFlatness();
    ~CConvOstrelBrevik2PCFlatness() override;

    // E_FAIL, the host document untouched and given no validator, for a
    // wrong pair, a source without a work, a host document without a train,
    // or a work that does not convert.
    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
