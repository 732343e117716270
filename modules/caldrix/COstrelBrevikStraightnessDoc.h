#pragma once

#include "COstrelBrevikFlatnessDoc.h"

// A straightness file of the Ostrel Brevik instrument: an Ombrel work like
// a flatness file, held and traced as the flatness document does; only its
// class name, which the converters check, is its own.
class COstrelBrevikStraightnessDoc : public COstrelBrevikFlatnessDoc
{
    DECLARE_SERIAL(COstrelBrevikStraightnessDoc)

public:
    COstrelBrevikStraightnessDoc();
    ~COstrelBrevikStraightnessDoc() override;
};
