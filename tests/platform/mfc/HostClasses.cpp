/*
 * Registers the host's run-time classes: two creatable by name, one only dynamic.
 */
#include "HostClasses.h"

IMPLEMENT_SERIAL(CHostThing, CObject, 0x80000001)
IMPLEMENT_SERIAL(CHostDerivedThing, CHostThing, 2)
IMPLEMENT_DYNAMIC(CHostInterface, CObject)
