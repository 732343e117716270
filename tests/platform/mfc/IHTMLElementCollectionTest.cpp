/*
 * Tests the collections that IHTMLDocument2::get_all returns: document order, lookup by id and
 * index, filtering by tag, staying live while the document changes, and empty input.
 */
#include "IHTMLDocument2.h"

#include <gtest/gtest.h>

namespace
{
// The page opens with a UTF-8 byte order mark. Two elements share the id "x" and another uses "X",
// so the cases below show that id matching is exact. The tag filter, by contrast, matches "P"
// against the lowercase p tags.
const std::string page = "\xEF\xBB\xBF<html><head><title>t</title></head><body>"
                         "<p id=\"x\">1</p><p id=\"y\">2</p><div id=\"x\">3</div>"
                         "<p id=\"X\">4</p></body></html>";
}

TEST(IHTMLElementCollectionTest, AllElementsInDocumentOrder)
{
    IHTMLDocument2 document(page, L"res://lib/PAGE.HTML");
    EXPECT_EQ(document.get_URL(), L"res://lib/PAGE.HTML");
    IHTMLElementCollection all = document.get_all();
    std::wstring names;
    for (long i = 0; i < all.get_length(); ++i)
        names += all.item(i)->get_tagName() + L" ";
    // Eight elements in all, so index 8 is one past the end.
    EXPECT_EQ(names, L"HTML HEAD TITLE BODY P P DIV P ");
    EXPECT_EQ(all.item(8), nullptr);
    EXPECT_EQ(all.item(-1), nullptr);
}

TEST(IHTMLElementCollectionTest, ItemByIdAndIndex)
{
    IHTMLDocument2 document(page, L"test:");
    IHTMLElementCollection all = document.get_all();
    struct Case
    {
        const wchar_t* id;
        long index;
        const wchar_t* text; // null: no element
    };
    // item(id, index) counts only the elements carrying that id, in document order. For example,
    // "x" at index 1 is the div, with text 3, and "x" at index 2 is past both matches. An empty id
    // and a negative index both give null.
    const Case cases[] = {{L"x", 0, L"1"}, {L"x", 1, L"3"},      {L"x", 2, nullptr},
                          {L"X", 0, L"4"}, {L"y", 0, L"2"},      {L"z", 0, nullptr},
                          {L"", 0, nullptr}, {L"y", -1, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.id)) + " " + std::to_string(c.index));
        std::unique_ptr<IHTMLElement> element = all.item(c.id, c.index);
        EXPECT_EQ(element ? element->get_innerText() : L"(none)", c.text ? c.text : L"(none)");
    }
    EXPECT_EQ(all.tags(L"div").item(L"x", 0)->get_innerText(), L"3");
    EXPECT_EQ(all.tags(L"P").get_length(), 3);
}

TEST(IHTMLElementCollectionTest, LiveOverChanges)
{
    IHTMLDocument2 document(page, L"test:");
    // The collection is kept and read again after the change below; its length follows the
    // document.
    IHTMLElementCollection paragraphs = document.get_all().tags(L"p");
    ASSERT_EQ(paragraphs.get_length(), 3);
    // Two new paragraphs go inside p#y. The p list becomes x, y, a, b, X, so there are 5 items and
    // index 2 is "a".
    document.get_all().item(L"y", 0)->put_innerHTML(L"<p>a<p>b");
    EXPECT_EQ(paragraphs.get_length(), 5);
    EXPECT_EQ(paragraphs.item(2)->get_innerText(), L"a");
}

TEST(IHTMLElementCollectionTest, NoBytesGiveAnEmptyPage)
{
    // Neither no bytes nor a bare byte order mark yields any element, not even html.
    for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF")})
    {
        IHTMLDocument2 document(bytes, L"about:blank");
        EXPECT_EQ(document.get_all().get_length(), 0);
        EXPECT_EQ(document.get_all().item(L"x", 0), nullptr);
    }
}
