/*
 * Splits a setting text at its first "=" into a trimmed key and a trimmed value, refusing text
 * without a key.
 */
#include "SHostSetting.h"

bool SHostSetting::Parse(const QString& text, SHostSetting& setting)
{
    const qsizetype equals = text.indexOf(u'=');
    const QString key = text.left(equals).trimmed();
    if (equals < 0 || key.isEmpty())
        return false;
    setting = {key, text.mid(equals + 1).trimmed()};
    return true;
}
