/*
 * Built as a test library. With HAS_ENTRY it exports an entry that records each call and refuses
 * attach when REFUSE_ATTACH is set; it always provides its own string table.
 */
#include "AfxStringResource.h"

#include <cstdio>
#include <iterator>

#if HAS_ENTRY
// Defined by the test program.
extern "C" void RecordEntryCall(const char* call);

extern "C" __attribute__((visibility("default"))) BOOL MVDllMain(HINSTANCE, DWORD reason, LPVOID)
{
    char call[64];
    // The reason is written as a number, for example "<name> 1" for attach.
    std::snprintf(call, sizeof call, "%s %u", TEST_LIBRARY_NAME, reason);
    RecordEntryCall(call);
    return REFUSE_ATTACH && reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}
#endif

namespace
{
const AFX_STRING_RESOURCE strings[] = {{10, L"Library ten"}, {11, L"Library eleven"}};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
