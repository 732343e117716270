/*
 * Registers CQuilletDoc, schema 1, for serialization and for creation by class name.
 */
#include "CQuilletDoc.h"

IMPLEMENT_SERIAL(CQuilletDoc, CHostAlignmentDoc, 1)
