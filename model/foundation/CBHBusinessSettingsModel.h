#pragma once

#include "CBBusinessSettingsModel.h"

// Application layer of the bore / centerline settings.
class CBHBusinessSettingsModel : public CBBusinessSettingsModel
{
public:
    int GetClassId() override;
    bool QueryBool(int key, bool& value) override;
    bool QueryInt(int key, int& value) override;
};
