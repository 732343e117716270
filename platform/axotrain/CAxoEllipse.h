#pragma once

#include "CAxoBaseEllipse.h"

// The ellipse a host sensor measurement holds.
class CAxoEllipse : public CAxoKindT<CAxoEllipse, CAxoBaseEllipse, CAxoKind::Ellipse>
{
};
