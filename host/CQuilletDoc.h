#pragma once

#include "CAxoTrain.h"
#include "CHostAlignmentDoc.h"

// The host's centerline document: like CHollinDoc a train of the host model
// holding the bore / centerline train element. Created by name
// ("CQuilletDoc"), the other class the bore converters check for.
class CQuilletDoc : public CHostObjectDoc<CAxoTrain>
{
    DECLARE_SERIAL(CQuilletDoc)
};
