/*
 * Registers CFlatnessDoc, schema 1, for creation by class name.
 */
#include "CFlatnessDoc.h"

IMPLEMENT_SERIAL(CFlatnessDoc, CHostPlaneDoc, 1)
