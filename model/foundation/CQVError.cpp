/*
 * Every constructor and Reset go through the QString Set, which replaces all five fields. The char
 * overloads decode their texts as UTF-8 first.
 */
#include "CQVError.h"

CQVError::CQVError()
{
    Reset();
}

CQVError::CQVError(int errorCode, int messageId, const QString& text, const QString& className,
                   const QString& where)
{
    Set(errorCode, messageId, text, className, where);
}

CQVError::CQVError(int errorCode, int messageId, const char* text, const char* className,
                   const char* where)
{
    Set(errorCode, messageId, text, className, where);
}

bool CQVError::Reset()
{
    // Reset leaves empty but non-null texts and always reports success.
    Set(0, 0, QLatin1String(""), QLatin1String(""), QLatin1String(""));
    return true;
}

void CQVError::Set(int errorCode, int messageId, const QString& text, const QString& className,
                   const QString& where)
{
    m_errorCode = errorCode;
    m_messageId = messageId;
    m_text = text;
    m_className = className;
    m_where = where;
}

void CQVError::Set(int errorCode, int messageId, const char* text, const char* className,
                   const char* where)
{
    Set(errorCode, messageId, QString::fromUtf8(text), QString::fromUtf8(className),
        QString::fromUtf8(where));
}
