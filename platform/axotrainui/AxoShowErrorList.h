#pragma once

#include "CAxoError.h"
#include "CAxoListT.h"
#include "WindowsTypes.h"

#include <string>

// The host's modal list of conversion errors and warnings. mode is a
// message-box mode (1 OK and Cancel, 3 Yes, No and Cancel); the answer is a
// message-box code (1 OK, 2 Cancel, 6 Yes, 7 No). The stand-in shows nothing:
// CAxoErrorListLog records the list and gives the answer.
int AxoShowErrorList(const std::wstring& title, const CAxoListT<CAxoError, 1>& list, int mode,
                     HWND parent);
