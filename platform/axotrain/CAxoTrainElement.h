#pragma once

#include "CAxoKindT.h"

// An element of a host train: a shaft element (machine and coupling) here;
// the bore and flatness elements of the host derive from it as well.
class CAxoTrainElement : public CAxoKindT<CAxoTrainElement, CAxoObject, CAxoKind::TrainElement>
{
};
