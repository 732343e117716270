#pragma once

#include <string>

// MFC's narrow string: bytes in the instrument's own character set.
using CStringA = std::string;
