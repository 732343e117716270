#pragma once

#include "CMVString.h"

class CMVProperties;

// Told when a property of a set it listens to changed; the base does nothing.
class CMVPropertiesChangeListener
{
public:
    virtual ~CMVPropertiesChangeListener();
    virtual void OnPropertyChanged(CMVProperties* properties, const CMVString& key);
};
