#pragma once

#include "CObject.h"

class CMVFileModel;

// The host's converter interface: a converter class converts a source
// document into a target document, each with its host file model. What the
// host passes in the two further arguments of Convert is the host's; the
// system's converters do not use them.
class CMVConverter : public CObject
{
    DECLARE_DYNAMIC(CMVConverter)

public:
    virtual HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                            CObject* targetDocument, CMVFileModel* targetFile, LPVOID context,
                            LPVOID reserved) = 0;
    virtual HRESULT SplitSource(CObject* sourceDocument, CMVFileModel* sourceFile,
                                const wchar_t* targetPath, LPVOID context, DWORD flags) = 0;
    virtual HRESULT Reserved7(LPVOID first, LPVOID second, LPVOID third, LPVOID fourth) = 0;
};
