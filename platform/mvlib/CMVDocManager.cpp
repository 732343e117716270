/*
 * Gives the document manager interface its out-of-line virtual destructor.
 */
#include "CMVDocManager.h"

CMVDocManager::~CMVDocManager() = default;
