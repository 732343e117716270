#pragma once

#include "CMVMetaValue.h"

#include <memory>

// Creates the meta values a storage understands, for the lists the host
// hands it. A storage may give values of its own kind.
class CMVMetaValueFactory
{
public:
    CMVMetaValueFactory() = default;
    virtual ~CMVMetaValueFactory();
    CMVMetaValueFactory(const CMVMetaValueFactory&) = delete;
    CMVMetaValueFactory& operator=(const CMVMetaValueFactory&) = delete;

    // An empty value of that name.
    virtual std::unique_ptr<CMVMetaValue> CreateMetaValue(const CMVString& name) const;
};
