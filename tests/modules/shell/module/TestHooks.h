#pragma once

#include "MVModuleExports.h"

class CMVModuleInstance;

// Exported by the test modules beside the module exports.
MV_MODULE_EXPORT CMVModuleInstance* TestModuleInstance();
// Asks the module's model for something it warns about; the module's own
// code references nothing of the debug log.
MV_MODULE_EXPORT void TestRaiseModelWarning();
// The language folder of the module's model, in UTF-8.
MV_MODULE_EXPORT const char* TestLanguageFolder();
// Makes the settings and translator singletons of the module's model, and
// tells how many of the two exist.
MV_MODULE_EXPORT void TestUseModelSingletons();
MV_MODULE_EXPORT int TestModelSingletons();
