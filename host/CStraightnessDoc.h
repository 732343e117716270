#pragma once

#include "CHostPlaneDoc.h"

// The host's straightness document: a train of the host model holding one flat
// element and its plane. Created by name ("CStraightnessDoc"), the class the
// straightness converters check for.
class CStraightnessDoc : public CHostPlaneDoc
{
    DECLARE_SERIAL(CStraightnessDoc)
};
