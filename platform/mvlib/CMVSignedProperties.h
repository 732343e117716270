#pragma once

#include "CMVProperties.h"

// A property set whose entries the host can sign. The stand-in keeps only
// the properties: nothing in the modules reads or checks a signature.
class CMVSignedProperties : public CMVProperties
{
};
