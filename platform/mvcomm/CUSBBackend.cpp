/*
 * Defines the backend's virtual destructor out of line.
 */
#include "CUSBBackend.h"

CUSBBackend::~CUSBBackend() = default;
