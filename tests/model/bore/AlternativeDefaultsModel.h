#pragma once

#include "BoreTestModel.h"

// A bore settings model that answers key 11 with true: view type 2 is
// offered and new job properties take their alternative defaults.
class CAlternativeDefaultsModel : public CBoreTestModel
{
public:
    explicit CAlternativeDefaultsModel(int unitSystem = 1) : CBoreTestModel(unitSystem) {}

    bool QueryBool(int key, bool& value) override
    {
        if (key != BoreAlternativeDefaults)
            return CBoreTestModel::QueryBool(key, value);
        value = true;
        return true;
    }
};
