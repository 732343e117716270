#pragma once

#include "CAxoTolerance.h"
#include "CHostAlignmentDoc.h"

// The host's tolerance-table document: a tolerance of the host model
// (GetTrain answers the CAxoTolerance). Created by name ("CToleranceDoc"),
// the class the tolerance converters check for.
class CToleranceDoc : public CHostObjectDoc<CAxoTolerance>
{
    DECLARE_SERIAL(CToleranceDoc)
};
