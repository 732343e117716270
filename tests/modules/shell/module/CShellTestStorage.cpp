#include "CMVModuleInstance.h"
#include "CObject.h"

// A host-visible object of the module: it holds a module lock while it lives.
class CShellTestStorage : public CObject
{
    DECLARE_SERIAL(CShellTestStorage)

public:
    CShellTestStorage() { GetModuleInstance()->Lock(); }
    ~CShellTestStorage() override { GetModuleInstance()->Unlock(); }
};

IMPLEMENT_SERIAL(CShellTestStorage, CObject, 0x80000001)
