#pragma once

#include "CAxoTrain.h"
#include "CHostAlignmentDoc.h"

// The host's shaft-alignment document: a train of the host model (GetTrain
// answers the CAxoTrain). Created by name ("CShaftDoc"), the class the shaft
// converters check for.
class CShaftDoc : public CHostObjectDoc<CAxoTrain>
{
    DECLARE_SERIAL(CShaftDoc)
};
