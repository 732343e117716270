/*
 * Gives the listener an empty default: a property change is ignored unless a derived class
 * overrides OnPropertyChanged.
 */
#include "CMVPropertiesChangeListener.h"

CMVPropertiesChangeListener::~CMVPropertiesChangeListener() = default;

void CMVPropertiesChangeListener::OnPropertyChanged(CMVProperties* properties,
                                                    const CMVString& key)
{
}
