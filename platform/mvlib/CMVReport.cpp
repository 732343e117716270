/*
 * Supplies only the runtime class information of the report interface, whose operations are all
 * pure virtual.
 */
#include "CMVReport.h"

IMPLEMENT_DYNAMIC(CMVReport, CObject)
