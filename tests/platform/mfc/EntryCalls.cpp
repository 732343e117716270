/*
 * One shared list of entry calls, made on first use; RecordEntryCall appends.
 */
#include "EntryCalls.h"

std::vector<std::string>& EntryCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void RecordEntryCall(const char* call)
{
    EntryCalls().emplace_back(call);
}
