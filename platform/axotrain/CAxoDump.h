#pragma once

#include <cstdint>
#include <string>

class CAxoComplex;
class CAxoObject;
class CAxoValue;

// A readable listing of a host object tree, for tests and for the stand-in
// host: one line an object (its class name) and one line a field
// ("name: value"), each level indented by two more blanks. Numbers are
// written with the digits that read back to the same float, an undefined
// number as "undefined"; texts are quoted; a value adds its text, type, size
// and string type.
class CAxoDump
{
public:
    static std::wstring Of(const CAxoObject& root);

    // The object's line ("role: class name" for a part with a role), then
    // its fields and children one level deeper.
    void Object(const CAxoObject& object, const wchar_t* role = nullptr);
    void Flag(const std::wstring& name, bool value);
    void Integer(const std::wstring& name, std::int64_t value);
    void Number(const std::wstring& name, float value);
    void Text(const std::wstring& name, const std::wstring& value);
    void Value(const std::wstring& name, const CAxoValue& value);
    void Complex(const std::wstring& name, const CAxoComplex& value);

    // name[index], name[first][second]: the names of indexed fields.
    static std::wstring Indexed(const wchar_t* name, int index);
    static std::wstring Indexed(const wchar_t* name, int first, int second);

    const std::wstring& GetText() const;

private:
    void Line(const std::wstring& name, const std::wstring& value);

    std::wstring m_text;
    int m_depth = 0;
};
