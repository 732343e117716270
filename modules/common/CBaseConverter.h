#pragma once

#include "CAxoError.h"
#include "CAxoListT.h"
#include "CAxoUnit.h"

#include <QString>

#include <string>

class CAxoComplex;
class CAxoErrorImpl;
class CAxoTolvaneErrorImpl;
class CAxoValue;
class CBValue;

// The base of every conversion engine: the findings a conversion collects for
// the host's error list, and the value conversions between the instrument
// model (doubles, -999.666 undefined, CBValue, QString) and the host's model
// (floats, 3.4e38 undefined, CAxoValue, wide strings). An engine lives on the
// stack of one conversion, and its list with it.
class CBaseConverter
{
public:
    CBaseConverter();
    CBaseConverter(const CBaseConverter&) = delete;
    CBaseConverter& operator=(const CBaseConverter&) = delete;
    virtual ~CBaseConverter();

    // An error (severity 3) or warning (2) of that code, whose text object
    // is returned for the caller to fill; code 0 adds nothing and answers
    // null, so a limit test's answer can be passed straight in.
    CAxoTolvaneErrorImpl* AddError(int code);
    CAxoTolvaneErrorImpl* AddWarning(int code);
    bool HasErrors() const;
    bool HasWarnings() const;
    CAxoListT<CAxoError, 1>& GetErrorList();

    static CAxoUnit::EValueType MapValueType(int instrumentValueType);
    static unsigned char MapStringType(unsigned displayUnit, short instrumentValueType);
    static float ToPCFloat(double value);
    static double ToDeviceDouble(float value);
    // False, and out undefined, for an undefined (or missing) value.
    static bool ToPCValue(CAxoValue& out, const CBValue* in);
    static void ToPCComplex(CAxoComplex& out, const double pair[2]);
    static void FromPCComplex(double pair[2], const CAxoComplex& in);
    static std::wstring ToWString(const QString& text);
    static QString ToQString(const std::wstring& text);
    // out takes in unless in is empty; true when out holds a text afterwards.
    static bool AssignWString(std::wstring& out, const QString& in);
    static bool AssignQString(QString& out, const std::wstring& in);
    // A value text for the instrument, which reads "." as its decimal
    // separator: out := in with the user's separator (CAxoSettings) made ".";
    // an empty in leaves out as it was. True when out holds a text afterwards.
    // Names, serial numbers and operator names go through AssignQString
    // instead: their commas are no separators.
    static bool ToDeviceText(QString& out, const std::wstring& in);

protected:
    // An error of that code and severity whose text object is impl; the
    // error takes it. For an engine whose findings compose their own texts.
    void Append(int code, int severity, CAxoErrorImpl* impl);

private:
    CAxoTolvaneErrorImpl* Add(int code, int severity);

    CAxoListT<CAxoError, 1> m_errors;
};
