/*
 * Registers the straightness document for creation by name, with the flatness document as its
 * base.
 */
#include "COstrelBrevikStraightnessDoc.h"

IMPLEMENT_SERIAL(COstrelBrevikStraightnessDoc, COstrelBrevikFlatnessDoc, 0x80000001)

COstrelBrevikStraightnessDoc::COstrelBrevikStraightnessDoc() = default;

COstrelBrevikStraightnessDoc::~COstrelBrevikStraightnessDoc() = default;
