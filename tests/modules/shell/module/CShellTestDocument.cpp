#include "CDocument.h"
#include "CMVModuleInstance.h"

// A device document of the module: it holds a module lock while it lives.
class CShellTestDocument : public CDocument
{
    DECLARE_SERIAL(CShellTestDocument)

public:
    CShellTestDocument() { GetModuleInstance()->Lock(); }
    ~CShellTestDocument() override { GetModuleInstance()->Unlock(); }
};

IMPLEMENT_SERIAL(CShellTestDocument, CDocument, 0x80000001)
