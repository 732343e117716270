/*
 * Registers CShaftDoc, schema 1, for serialization and for creation by class name.
 */
#include "CShaftDoc.h"

IMPLEMENT_SERIAL(CShaftDoc, CHostAlignmentDoc, 1)
