#pragma once

#include "CDeviceConverter.h"

class CAxoFlatPositionPlane;
class CAxoTrain;
class CBrevikValidator;

// A host flatness document ("CFlatnessDoc") into an Ostrel Brevik flatness
// file ("COstrelBrevikFlatnessDoc"), or, created as the straightness class,
// a host straightness document into a straightness file. Only a plane the
// instrument holds whole goes: its limits, at most three measurements a
// point, two fixed points on a line and three on any other plane; any
// other plane is handed back to the host to be split and reduced
// (SplitSource). The plane goes into a new work, so nothing of an earlier
// one stays; the host file's properties go into the document's header
// record and, but "name", into the target file's properties, so that they
// reach the saved file.
class CConvPC2OstrelBrevikFlatness : public CDeviceConverter
{
    DECLARE_SERIAL(CConvPC2OstrelBrevikFlatness)

public:
    CConvPC2OstrelBrevikFlatness();
    ~CConvPC2OstrelBrevikFlatness() override;

    // S_OK, the split's answer, or E_FAIL with the target as it was for a
    // wrong pair, a host document without a train, a train holding a flat
    // plane beside the document's, or a plane that does not convert. The
    // host document's modified flag stays as it was.
    HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile, CObject* targetDocument,
                    CMVFileModel* targetFile, LPVOID context, LPVOID reserved) override;
    // 1 when the host document split the plane under the instrument's limits
    // and made the instrument files of the parts at the path; else E_FAIL.
    HRESULT SplitSource(CObject* sourceDocument, CMVFileModel* sourceFile,
                        const wchar_t* targetPath, LPVOID context, DWORD flags) override;

protected:
    Diagnostics::CSwitch& GetTraceSwitch() const override;

private:
    // Whether the instrument takes the plane as it is.
    static bool Accepts(CBrevikValidator& validator, const CAxoFlatPositionPlane* plane);
    // Whether the train's only flat plane is the document's plane.
    static bool HoldsOnlyPlane(const CAxoTrain& train, const CAxoFlatPositionPlane* plane);
};
