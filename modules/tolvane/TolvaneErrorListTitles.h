#pragma once

#include "CDeviceConverter.h"
#include "TolvaneStringIds.h"

// The titles of the error list that the Tolvane converters show.
inline constexpr CDeviceConverter::SErrorListTitles tolvaneTitles = {
    TolvaneString::ErrorListTitle, TolvaneString::ErrorAndWarningListTitle,
    TolvaneString::WarningListTitle};
