/*
 * Keeps one object's last error id, 0 meaning none: RaiseError also pushes the error into the
 * translator's ring with the class name, where it arose and its text, while SetError only stores
 * the id, and GetError hands it back, clearing it on request.
 */
#include "CBErrorHandler.h"

#include "CBTranslator.h"

void CBErrorHandler::ClearError(bool)
{
    if (m_lastError == 0)
        return;
    // A zero id returns early, so the translator is only called for a real error.
    theTranslator.GetErrorText(m_lastError, true);
    m_lastError = 0;
}

int CBErrorHandler::GetLastError(bool clear)
{
    return GetError(clear);
}

int CBErrorHandler::GetError(bool clear)
{
    const int error = m_lastError;
    if (clear)
        m_lastError = 0;
    return error;
}

int CBErrorHandler::SetError(int messageId)
{
    m_lastError = messageId;
    return messageId;
}

int CBErrorHandler::RaiseError(int errorCode, int messageId, const QString& where,
                               const QString& text)
{
    theTranslator.PushError(errorCode, messageId, QString::fromLatin1(className()), where, text);
    m_lastError = messageId;
    return messageId;
}
