#pragma once

#include "CBErrorHandler.h"
#include "CITranslator.h"

#include <QString>

// Records a refused edit or a stream problem of the flatness model in the
// error ring: error code 0 and message id 0, the location and the translated
// text with %1 filled in. The object's own last error stays 0.
inline void RaiseRefusal(CBErrorHandler& object, const char* where, int textId, int argument)
{
    object.RaiseError(0, 0, QString::fromLatin1(where), GetTranslatedString(textId).arg(argument));
}

// The translated text with %1 filled in; as it stands for a null argument.
inline QString RefusalText(int textId, const QString& argument = QString())
{
    const QString& text = GetTranslatedString(textId);
    return argument.isNull() ? text : text.arg(argument);
}

// Records a refusal whose text is composed already.
inline void RaiseRefusal(CBErrorHandler& object, const char* where, const QString& text)
{
    object.RaiseError(0, 0, QString::fromLatin1(where), text);
}
