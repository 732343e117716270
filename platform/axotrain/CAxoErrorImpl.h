#pragma once

#include <string>

class CAxoError;

// The text object of an error: whoever records an error derives from it and
// composes the text the error list shows. The error owns it.
class CAxoErrorImpl
{
public:
    CAxoErrorImpl() = default;
    CAxoErrorImpl(const CAxoErrorImpl&) = delete;
    CAxoErrorImpl& operator=(const CAxoErrorImpl&) = delete;
    virtual ~CAxoErrorImpl();

    // The error that owns this object; null until an error takes it.
    CAxoError* GetError() const;
    virtual std::wstring GetText() const = 0;

private:
    friend class CAxoError;

    CAxoError* m_error = nullptr;
};
