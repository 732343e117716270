#pragma once

#include <QString>

// The error state of every model object: the message id of its last raised
// error (0 for none). Every raised error also lands in the error ring.
class CBErrorHandler
{
public:
    CBErrorHandler() = default;
    virtual ~CBErrorHandler() = default;

    virtual const char* className() const = 0;
    // Removes the own error from the ring and clears it; containers also
    // clear their children when deep.
    virtual void ClearError(bool deep);
    // The own error; containers answer the first child error when they have none.
    virtual int GetLastError(bool clear);

    int GetError(bool clear);
    // Takes over an error that another object raised, without touching the ring.
    int SetError(int messageId);
    int RaiseError(int errorCode, int messageId, const QString& where, const QString& text);

protected:
    // The container side of ClearError / GetLastError: children in list order.
    template <typename Children> static void ClearChildErrors(const Children& children, bool deep)
    {
        for (auto* child : children)
            child->ClearError(deep);
    }
    template <typename Children> static int FirstChildError(const Children& children, bool clear)
    {
        for (auto* child : children)
        {
            if (const int error = child->GetLastError(clear))
                return error;
        }
        return 0;
    }

private:
    int m_lastError = 0;
};
