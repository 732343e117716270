/*
 * Defines the connection's virtual destructor out of line.
 */
#include "CUSBConnection.h"

CUSBConnection::~CUSBConnection() = default;
