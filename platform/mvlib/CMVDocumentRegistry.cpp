/*
 * Gives the document registry interface its out-of-line virtual destructor.
 */
#include "CMVDocumentRegistry.h"

CMVDocumentRegistry::~CMVDocumentRegistry() = default;
