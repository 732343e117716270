/*
 * Supplies only the runtime class information of the host document, whose operations are all pure
 * virtual.
 */
#include "CMVHostDocument.h"

IMPLEMENT_DYNAMIC(CMVHostDocument, CDocument)
