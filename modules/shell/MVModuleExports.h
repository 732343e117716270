#pragma once

#include "WindowsTypes.h"

#define MV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// The interface version a module speaks: major 1, minor 5.
inline constexpr DWORD MV_MODULE_VERSION = 0x01050000;

// The exports of every module library.
MV_MODULE_EXPORT DWORD MVGetModuleVersion();
// 1 while no host-visible object of the module is alive, else 0.
MV_MODULE_EXPORT BOOL MVCanUnloadNow();
// The library's attach and detach, called by the loader.
MV_MODULE_EXPORT BOOL MVDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
