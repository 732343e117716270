#pragma once

#include "CBTranslator.h"
#include "CBValidator.h"
#include "MessageIds.h"

#include <QString>

// A value validator (CBBaseValue::Validator) that checks against one row of
// the validator's limit table. Called without a value it answers false with
// the message that a value is needed; the context is not used.
template <int Kind, bool LowInclusive, bool HighInclusive>
bool CheckLimitKind(const double* value, void*, QString* message)
{
    QString unused;
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    return CBValidator::CheckValue(*value, Kind, text, LowInclusive, HighInclusive);
}
