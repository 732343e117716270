/*
 * Pins how CMVWriterXML escapes and builds markup. Normalize replaces the five markup characters
 * with entity references. The writer keeps an element's start tag open for attributes until text,
 * a child or its end closes it; after that, attributes are dropped, as they are when no element is
 * open. GetText closes every element still open, so reading midway already gives well-formed
 * output.
 */
#include "CMVWriterXML.h"

#include <gtest/gtest.h>

TEST(CMVWriterXMLTest, NormalizeWritesTheFiveCharactersAsReferences)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* normalized;
    };
    const Case cases[] = {
        {L"", L""},
        {L"plain text \u00e9", L"plain text \u00e9"},
        {L"<script>alert(1)</script>&x", L"&lt;script&gt;alert(1)&lt;/script&gt;&amp;x"},
        {L"\"a\" 'b'", L"&quot;a&quot; &#39;b&#39;"},
        {L"&amp;", L"&amp;amp;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(CMVWriterXML::Normalize(c.text), c.normalized);
    }
}

TEST(CMVWriterXMLTest, ElementsAttributesTextAndEmptyElements)
{
    CMVWriterXML writer;
    writer.WriteText(L"Files <1>");
    writer.WriteEmptyElement(L"br");
    writer.StartElement(L"b");
    writer.StartElement(L"a");
    writer.AddAttribute(L"href", L"mv:id-3");
    writer.AddAttribute(L"title", L"\"x\" & <y>");
    writer.WriteText(L"<img src=x onerror=alert(1)>");
    // The tag was closed by the text, so this attribute never appears in the output.
    writer.AddAttribute(L"late", L"ignored");
    writer.EndElement();
    writer.EndElement();
    // This third EndElement finds nothing open and leaves the text unchanged.
    writer.EndElement();
    writer.StartElement(L"a");
    writer.EndElement();
    EXPECT_EQ(writer.GetText(),
              L"Files &lt;1&gt;<br/><b><a href=\"mv:id-3\" title=\"&quot;x&quot; &amp; "
              L"&lt;y&gt;\">&lt;img src=x onerror=alert(1)&gt;</a></b><a></a>");
}

TEST(CMVWriterXMLTest, TextClosesWhatIsStillOpen)
{
    CMVWriterXML writer;
    EXPECT_EQ(writer.GetText(), L"");
    writer.AddAttribute(L"id", L"nowhere");
    writer.StartElement(L"p");
    writer.StartElement(L"b");
    writer.AddAttribute(L"id", L"x");
    // GetText closes b and p only in its result; the next WriteText still lands inside b.
    EXPECT_EQ(writer.GetText(), L"<p><b id=\"x\"></b></p>");
    writer.WriteText(L"t");
    EXPECT_EQ(writer.GetText(), L"<p><b id=\"x\">t</b></p>");
}
