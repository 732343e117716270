/*
 * Fills a module's language texts from its "LANGUAGE.TXT" resource and puts them into the text
 * elements of the module's HTML page.
 */
#include "CHtmlViewWrapper.h"

#include "AfxResource.h"
#include "CMVModuleInstance.h"
#include "CMVSignedProperties.h"

#include <QByteArray>
#include <QList>
#include <QString>

IMPLEMENT_DYNAMIC(CHtmlViewWrapper, CHtmlView)

namespace
{
constexpr wchar_t languageResource[] = L"LANGUAGE.TXT";
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
} // namespace

BOOL CHtmlViewWrapper::LoadLanguage(CMVApp*, CMVModuleInstance* module, CMVSignedProperties& texts)
{
    if (!module)
        return FALSE;
    // The resource handle is searched first, so a language library that has the file wins over the
    // module's own copy.
    const AFX_RESOURCE* resource =
        AfxFindResource(module->GetResourceHandle(), languageResource, RT_HTML);
    if (!resource)
        resource = AfxFindResource(module->GetInstanceHandle(), languageResource, RT_HTML);
    if (!resource)
        return FALSE;
    QByteArray bytes(reinterpret_cast<const char*>(resource->pData), qsizetype(resource->nSize));
    // Drops the three bytes of the mark, so that the first key does not start with them.
    if (bytes.startsWith(byteOrderMark))
        bytes.remove(0, 3);
    for (const QByteArray& line : bytes.split('\n'))
    {
        // Chopping a trailing carriage return lets files with CRLF line ends give the same keys
        // and texts.
        const QString text = QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
        const qsizetype equals = text.indexOf(u'=');
        // A key needs at least one character, so a line starting with "=" or without one is
        // skipped. Only the first "=" splits: "Title=A=B" gives the key "Title" and the text
        // "A=B".
        if (equals > 0)
            texts.SetStringProperty(text.left(equals).toStdWString(),
                                    text.mid(equals + 1).toStdWString());
    }
    return TRUE;
}

void CHtmlViewWrapper::UpdateLanguageTags(const CMVSignedProperties& texts)
{
    IHTMLDocument2* document = GetHtmlDocument();
    if (!document)
        return;
    const IHTMLElementCollection elements = document->get_all().tags(L"text");
    // Always takes the first element: replacing its outer text takes it out of the collection, so
    // the next first one is the next text element. A failed replacement returns at once, since the
    // same element would otherwise be taken again forever.
    while (std::unique_ptr<IHTMLElement> element = elements.item(0))
    {
        const std::wstring key = element->getAttribute(L"text");
        if (FAILED(element->put_outerText(texts.GetStringProperty(key, key))))
            return;
    }
}
