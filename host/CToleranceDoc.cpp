/*
 * Registers CToleranceDoc, schema 1, for serialization and for creation by class name.
 */
#include "CToleranceDoc.h"

IMPLEMENT_SERIAL(CToleranceDoc, CHostAlignmentDoc, 1)
