/*
 * Registers the converter interface's runtime class with CObject as its base.
 */
#include "CMVConverter.h"

IMPLEMENT_DYNAMIC(CMVConverter, CObject)
