/*
 * Registers CHollinDoc, schema 1, for creation by class name.
 */
#include "CHollinDoc.h"

IMPLEMENT_SERIAL(CHollinDoc, CHostAlignmentDoc, 1)
