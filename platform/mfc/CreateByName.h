#pragma once

#include "CObject.h"

#include <memory>

// The host's way to create an object by class name as the interface it needs:
// a new object of the registered class of that name (the host's own classes
// first, then those of the loaded libraries) as a T; null when no such class
// is registered or its object is no T, which is then deleted.
template <class T> std::unique_ptr<T> CreateByName(const char* className)
{
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(className));
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed)
        return nullptr;
    object.release();
    return std::unique_ptr<T>(typed);
}
