#pragma once

#include "CConvPC2OstrelBrevikFlatness.h"

// A host straightness document ("CStraightnessDoc") into an Ostrel Brevik
// straightness file ("COstrelBrevikStraightnessDoc"); the flatness class
// does the work under the straightness names.
class CConvPC2OstrelBrevikStraightness : public CConvPC2OstrelBrevikFlatness
{
    DECLARE_SERIAL(CConvPC2OstrelBrevikStraightness)

public:
    CConvPC2OstrelBrevikStraightness();
    ~CConvPC2OstrelBrevikStraightness() override;
};
