#pragma once

#include "MVModuleExports.h"

class CMVModuleInstance;

// Exported by the test modules beside the module exports.
MV_MODULE_EXPORT CMVModuleInstance* TestModuleInstance();
// The level of the module's own debug log (-1 silences it).
MV_MODULE_EXPORT void TestSetDebugLevel(int level);
