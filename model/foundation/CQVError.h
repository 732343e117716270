/*
 * A plain value for an error: its code, message id, text, class name and where. All five are
 * copied on copy and assignment and read back through the getters.
 */
#pragma once

#include <QString>

// One raised error as the error ring keeps it.
class CQVError
{
public:
    CQVError();
    CQVError(const CQVError& other) = default;
    CQVError(int errorCode, int messageId, const QString& text, const QString& className,
             const QString& where);
    CQVError(int errorCode, int messageId, const char* text, const char* className,
             const char* where);
    virtual ~CQVError() = default;
    CQVError& operator=(const CQVError& other) = default;

    // Back to code 0, message id 0 and empty texts.
    virtual bool Reset();

    void Set(int errorCode, int messageId, const QString& text, const QString& className,
             const QString& where);
    // Both Set overloads overwrite all five fields; this one reads its three texts as UTF-8.
    void Set(int errorCode, int messageId, const char* text, const char* className,
             const char* where);

    int GetErrorCode() const { return m_errorCode; }
    int GetMessageId() const { return m_messageId; }
    const QString& GetText() const { return m_text; }
    const QString& GetClassName() const { return m_className; }
    const QString& GetWhere() const { return m_where; }

private:
    // These are zero by default, though every constructor sets the fields itself through Set or
    // Reset.
    int m_errorCode = 0;
    int m_messageId = 0;
    QString m_text;
    QString m_className;
    QString m_where;
};
