#pragma once

#include <memory>
#include <string>

class CAxoErrorImpl;

// An error or warning of the host library: a result code, a severity, a
// facility and the text object that composes its message.
class CAxoError
{
public:
    // The host's own result codes; the modules add codes of their own.
    enum EErrorCode : int
    {
        ErrorOK = 0,
        ErrorInvalidObject = 1, // a missing object, or one that is not free to take
        ErrorBelowLimit = 12,
        ErrorAboveLimit = 13
    };

    enum EErrorSeverity : int
    {
        SeverityWarning = 2,
        SeverityError = 3
    };

    enum EErrorFacility : int
    {
        FacilityModule = 2 // recorded by a module library
    };

    CAxoError(int resultCode, int severity, int facility);
    CAxoError(const CAxoError&) = delete;
    CAxoError& operator=(const CAxoError&) = delete;
    ~CAxoError();

    static bool IsOK(int resultCode);

    int ExGetResultCode() const;
    int ExGetSeverity() const;
    int ExGetFacility() const;
    bool ExIsError() const;
    bool ExIsWarning() const;

    // Takes the text object (deleting any earlier one) and tells it its
    // owner; null removes it. An object that another error owns is refused.
    void SetErrorImplementation(CAxoErrorImpl* impl);
    CAxoErrorImpl* GetErrorImplementation() const;
    // The text object's text; empty without one.
    std::wstring GetText() const;

private:
    int m_resultCode;
    int m_severity;
    int m_facility;
    std::unique_ptr<CAxoErrorImpl> m_impl;
};
