#pragma once

#include <string>
#include <vector>

// The entry calls the test libraries made, as "<library> <reason>".
std::vector<std::string>& EntryCalls();

extern "C" __attribute__((visibility("default"))) void RecordEntryCall(const char* call);
