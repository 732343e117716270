#pragma once

#include "CBBusinessSettingsModel.h"

// Application layer of the shaft-job settings: the shaft model's count limits.
class CBSBusinessSettingsModel : public CBBusinessSettingsModel
{
public:
    int GetClassId() override;
    bool QueryInt(int key, int& value) override;
};
