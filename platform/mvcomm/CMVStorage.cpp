/*
 * Gives CMVStorage the runtime class information declared by DECLARE_DYNAMIC, with CObject as its
 * base.
 */
#include "CMVStorage.h"

IMPLEMENT_DYNAMIC(CMVStorage, CObject)
