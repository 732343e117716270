#pragma once

#include "CConvOstrelBrevik2PCFlatness.h"

// An Ostrel Brevik straightness file ("COstrelBrevikStraightnessDoc") into a
// host straightness document ("CStraightnessDoc"); the flatness class does
// the work under the straightness names.
class CConvOstrelBrevik2PCStraightness : public CConvOstrelBrevik2PCFlatness
{
    DECLARE_SERIAL(CConvOstrelBrevik2PCStraightness)

public:
    CConvOstrelBrevik2PCStraightness();
    ~CConvOstrelBrevik2PCStraightness() override;
};
