/*
 * Registers CStraightnessDoc, schema 1, for serialization and for creation by class name.
 */
#include "CStraightnessDoc.h"

IMPLEMENT_SERIAL(CStraightnessDoc, CHostPlaneDoc, 1)
