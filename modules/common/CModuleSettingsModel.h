#pragma once

#include "CBBusinessSettings.h"

#include <memory>

// The one settings model of the library, which the shaft and the bore /
// centerline jobs need of their own kind: a shaft train finds the shaft
// limits, a bore job the bore ones.
class CModuleSettingsModel
{
public:
    // A new Model, installed only when no model is; the first one wins.
    template <class Model> static void Offer()
    {
        auto model = std::make_unique<Model>();
        if (CBBusinessSettings::GetInstance()->SetModel(model.get()))
            model.release();
    }

    // Before a job of Model's kind is read, written or converted: a model of
    // another kind, or none, is replaced by a new Model.
    template <class Model> static void Require()
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        if (dynamic_cast<Model*>(settings->GetModel()))
            return;
        settings->ResetModel();
        Offer<Model>();
    }
};
