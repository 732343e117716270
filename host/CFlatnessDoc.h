#pragma once

#include "CHostPlaneDoc.h"

// The host's flatness document: a train of the host model holding one flat
// element and its plane. Created by name ("CFlatnessDoc"), the class the
// flatness converters check for.
class CFlatnessDoc : public CHostPlaneDoc
{
    DECLARE_SERIAL(CFlatnessDoc)
};
