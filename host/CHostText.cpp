/*
 * Loads host texts by id and renders names readably on one line. Load always returns text: when
 * the table lacks the id, it gives a sentence naming that id instead.
 */
#include "CHostText.h"

#include "CLocalFileName.h"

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

QString CHostText::Shown(const QString& name, bool backslashes)
{
    QString shown;
    for (const QChar character : name)
    {
        const char16_t unit = character.unicode();
        unsigned char byte = 0;
        // Raw bytes are tested first, so a byte kept from a non-UTF-8 name shows as its own \xHH;
        // after that a tab shows as \t, and a unit such as 0x1B as \x1B.
        if (CLocalFileName::IsRawByte(character, byte))
            shown += QString::asprintf("\\x%02X", byte);
        else if (unit == u'\n')
            shown += QLatin1String("\\n");
        else if (unit == u'\t')
            shown += QLatin1String("\\t");
        else if (unit == u'\r')
            shown += QLatin1String("\\r");
        else if (unit < 0x20 || unit == 0x7F)
            shown += QString::asprintf("\\x%02X", unit);
        else if (unit == u'\\' && backslashes)
            shown += QLatin1String("\\\\");
        else
            shown += character;
    }
    return shown;
}
