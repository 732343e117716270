#pragma once

#include "CAxoArrayT.h"

#include <cstdint>
#include <string>

class CAxoComplex;
class CAxoHollinElement;
class CAxoNameValue;
class CAxoObject;
class CAxoValue;

// A readable listing of a host object tree, for tests and for the stand-in
// host: one line an object (its class name) and one line a field
// ("name: value"), each level indented by two more blanks. Numbers are
// written with the digits that read back to the same float, an undefined
// number as "undefined"; texts are quoted, each as the dump's text function
// gives it (as it is without one); a value adds its text, type, size
// and string type; a name adds "auto" when it is automatic. A time (seconds
// since 1970 UTC) is its UTC date and time, "2024-03-05T07:08:09Z", or
// "null" for CAxoSettings::NULL_TIME (a number of seconds beyond the years 1
// to 9999 stays a number). An item that an object points at without owning
// it is "id" and the item's id, or "none".
class CAxoDump
{
public:
    // How a text is shown inside its quotes; a reader that must keep one
    // field a line passes one that writes line breaks and other control
    // characters as escapes.
    using TextFunction = std::wstring (*)(const std::wstring& text);

    static std::wstring Of(const CAxoObject& root, TextFunction shown = nullptr);

    // The object's line ("role: class name" for a part with a role), then
    // its fields and children one level deeper.
    void Object(const CAxoObject& object, const wchar_t* role = nullptr);
    void Flag(const std::wstring& name, bool value);
    void Integer(const std::wstring& name, std::int64_t value);
    void Number(const std::wstring& name, float value);
    void Text(const std::wstring& name, const std::wstring& value);
    void Value(const std::wstring& name, const CAxoValue& value);
    void Complex(const std::wstring& name, const CAxoComplex& value);
    void Name(const std::wstring& name, const CAxoNameValue& value);
    void Time(const std::wstring& name, std::int64_t time);
    void Link(const std::wstring& name, const CAxoHollinElement* target);
    // Each object of the array, as a part with the role name[index].
    template <class T, int N>
    void Objects(const wchar_t* name, const CAxoArrayT<T, N>& objects)
    {
        for (int i = 0; i < N; ++i)
            Object(objects[i], Indexed(name, i).c_str());
    }

    // name[index], name[first][second]: the names of indexed fields.
    static std::wstring Indexed(const wchar_t* name, int index);
    static std::wstring Indexed(const wchar_t* name, int first, int second);

    const std::wstring& GetText() const;

private:
    void Line(const std::wstring& name, const std::wstring& value);
    std::wstring Quoted(const std::wstring& text) const;

    TextFunction m_shown = nullptr;
    std::wstring m_text;
    int m_depth = 0;
};
