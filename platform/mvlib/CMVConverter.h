#pragma once

#include "CObject.h"

class CMVFileModel;

// The host's converter interface: a converter class converts a source
// document into a target document, each with its host file model. What the
// host passes as context and flags is the host's; the system's converters
// only hand the context on.
class CMVConverter : public CObject
{
    DECLARE_DYNAMIC(CMVConverter)

public:
    virtual HRESULT Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                            CObject* targetDocument, CMVFileModel* targetFile, LPVOID context,
                            DWORD flags) = 0;
    virtual HRESULT SplitSource(CObject* sourceDocument, CMVFileModel* sourceFile,
                                const wchar_t* targetPath, LPVOID context, DWORD flags) = 0;
    virtual HRESULT Reserved7(LPVOID first, LPVOID second, LPVOID third, LPVOID fourth) = 0;
};
