#pragma once

#include "CAxoTrain.h"
#include "CHostAlignmentDoc.h"

// The host's bore document: a train of the host model whose one element is
// the bore / centerline train element (GetTrain answers the CAxoTrain).
// Created by name ("CHollinDoc"), a class the bore converters check for.
class CHollinDoc : public CHostObjectDoc<CAxoTrain>
{
    DECLARE_SERIAL(CHollinDoc)
};
