/*
 * The base factory gives a plain CMVMetaValue; derived storages may override CreateMetaValue.
 */
#include "CMVMetaValueFactory.h"

CMVMetaValueFactory::~CMVMetaValueFactory() = default;

std::unique_ptr<CMVMetaValue> CMVMetaValueFactory::CreateMetaValue(const CMVString& name) const
{
    return std::make_unique<CMVMetaValue>(name);
}
