/*
 * Supplies only the runtime class information of the extension interface, whose operations are all
 * pure virtual.
 */
#include "CMVUIExtension.h"

IMPLEMENT_DYNAMIC(CMVUIExtension, CObject)
