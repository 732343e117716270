/*
 * Registers the straightness export converter for serialization; Convert and SplitSource come from
 * CConvPC2OstrelBrevikFlatness.
 */
#include "CConvPC2OstrelBrevikStraightness.h"

IMPLEMENT_SERIAL(CConvPC2OstrelBrevikStraightness, CConvPC2OstrelBrevikFlatness, 0x80000001)

CConvPC2OstrelBrevikStraightness::CConvPC2OstrelBrevikStraightness() = default;

CConvPC2OstrelBrevikStraightness::~CConvPC2OstrelBrevikStraightness() = default;
