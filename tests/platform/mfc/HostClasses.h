#pragma once

#include "CObject.h"

// Classes of the host program itself, registered in the host's class list.
class CHostThing : public CObject
{
    DECLARE_SERIAL(CHostThing)
};

class CHostDerivedThing : public CHostThing
{
    DECLARE_SERIAL(CHostDerivedThing)
};

// A run-time class without creation by name.
class CHostInterface : public CObject
{
    DECLARE_DYNAMIC(CHostInterface)
};
