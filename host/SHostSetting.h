#pragma once

#include <QString>

// One global setting as --set and a line of the settings file give it,
// "key=value": the key ends at the first "=", and the spaces around the key
// and around the value are no part of them.
struct SHostSetting
{
    QString key;
    QString value;

    // False for a text without a key.
    static bool Parse(const QString& text, SHostSetting& setting);
};
