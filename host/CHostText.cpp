#include "CHostText.h"

CMVString CHostText::Load(UINT id)
{
    CMVString text;
    if (text.LoadString(id))
        return text;
    text.Format(L"(text %u is missing from the host's string table)", id);
    return text;
}

std::wstring CHostText::Wide(const char* text)
{
    return QString::fromLatin1(text).toStdWString();
}
