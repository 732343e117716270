#pragma once

#include "CAxoFixation.h"

// A pair of feet of a machine.
class CAxoFoot : public CAxoKindT<CAxoFoot, CAxoFixation, CAxoKind::Foot>
{
};
