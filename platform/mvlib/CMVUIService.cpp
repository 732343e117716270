/*
 * Defines the service's virtual destructor out of line; Update stays pure virtual.
 */
#include "CMVUIService.h"

CMVUIService::~CMVUIService() = default;
