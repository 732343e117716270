/*
 * Marks the fixed settings model as the flatness variant by answering true.
 */
#include "CAxoFlatBusinessSettingsModel.h"

CAxoFlatBusinessSettingsModel::~CAxoFlatBusinessSettingsModel() = default;

bool CAxoFlatBusinessSettingsModel::IsFlatnessModel() const
{
    return true;
}
