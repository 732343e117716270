#pragma once

#include "CBTranslator.h"
#include "CQVError.h"

#include <string>

// The newest entry of the error ring: code, message id, where and text.
inline std::string NewestErrorEntry()
{
    const CQVError& entry = theTranslator.GetEntry(0);
    return std::to_string(entry.GetErrorCode()) + " " + std::to_string(entry.GetMessageId()) + " " +
           entry.GetWhere().toStdString() + ": " + entry.GetText().toStdString();
}
