/*
 * Checks CHeaderProperties, which copies between a CMVProperties set and a CBQuorvaneAxoFile
 * header. ToHeader and AllToHeader overwrite only the header strings whose property is non-empty,
 * and both set the time from the "timeMeas" property; they differ only when that property holds no
 * number. FromHeader writes every header string but string9 as a property, empty ones included,
 * and adds "timeMeas" only for a set time. TableFromHeader does the same, except that an empty
 * header name leaves the host's name.
 */
#include "CBQuorvaneAxoFile.h"
#include "CHeaderProperties.h"
#include "CMVProperties.h"
#include "HeaderListing.h"
#include "PinnedClock.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{
// A header whose every string reads "old <field>" and whose time is set.
CBQuorvaneAxoFile OldHeader()
{
    CBQuorvaneAxoFile file;
    CBQuorvaneAxoFile::SHeader& h = file.GetHeader();
    for (auto [field, text] : {std::pair{&h.name, "old name"}, {&h.user, "old user"},
                               {&h.company, "old company"}, {&h.plant, "old plant"},
                               {&h.area, "old area"}, {&h.train, "old train"},
                               {&h.comment, "old comment"}, {&h.url, "old url"},
                               {&h.string9, "old string9"}})
        *field = QString::fromLatin1(text);
    CBQuorvaneAxoFile::SUserStrings& u = file.GetUserStrings();
    // All seven user strings get one text, so a listing shows at once which of them a property
    // replaced.
    for (QString* field : {&u.user2, &u.user3, &u.user4, &u.user5, &u.user6, &u.user7, &u.user8})
        *field = QStringLiteral("old user.n");
    // A set time makes "time=null" in a result prove that the header's time was cleared rather
    // than left as it was.
    h.time = QDateTime::fromSecsSinceEpoch(1000000000);
    return file;
}

std::wstring Text(const CMVProperties& properties)
{
    std::wstring text;
    // Keys come in the order GetKeys gives them, which the expected texts below list
    // alphabetically; a value reads as empty when missing.
    for (const std::wstring& key : properties.GetKeys())
        text += key + L"=" + properties.GetStringProperty(key, L"") + L"\n";
    return text;
}
} // namespace

TEST(CHeaderPropertiesTest, NonEmptyStringsAndTheTimeGoIntoTheHeader)
{
    CMVProperties properties;
    properties.SetStringProperty(L"name", L"Pump train");
    // An empty property is skipped, so the listing keeps "old company".
    properties.SetStringProperty(L"company", L"");
    properties.SetStringProperty(L"area", L"Hall 2");
    properties.SetStringProperty(L"url", L"https://example.org/a");
    // The properties "user.2" to "user.8" pair with the header's user2 to user8 fields.
    properties.SetStringProperty(L"user.2", L"Ann");
    properties.SetStringProperty(L"user.8", L"Bay 4");
    CBQuorvaneAxoFile file = OldHeader();
    CHeaderProperties::ToHeader(properties, file);
    // With no "timeMeas" property, ToHeader leaves the time null in place of the old header's
    // time.
    EXPECT_EQ(HeaderListing(file), QStringLiteral("name=Pump train\n"
                                            "user=old user\n"
                                            "company=old company\n"
                                            "plant=old plant\n"
                                            "area=Hall 2\n"
                                            "train=old train\n"
                                            "comment=old comment\n"
                                            "url=https://example.org/a\n"
                                            "string9=old string9\n"
                                            "user.2=Ann\n"
                                            "user.3=old user.n\n"
                                            "user.4=old user.n\n"
                                            "user.5=old user.n\n"
                                            "user.6=old user.n\n"
                                            "user.7=old user.n\n"
                                            "user.8=Bay 4\n"
                                            "time=null"));
}

// "timeMeas" gives the time and 0 none; without a number there, a shaft file
// or a table gets no time and a bore / centerline file the current time.
TEST(CHeaderPropertiesTest, TimeMeasGivesTheTimeAndZeroOrNoneGivesNoTimeOrNow)
{
    const PinnedClock clock;
    // Seconds since 1970 as the pinned clock reports them, which AllToHeader is expected to take
    // as now.
    const QString now = QStringLiteral("time=%1").arg(clock.Now().toSecsSinceEpoch());
    const QString none = QStringLiteral("time=null");
    const QString given = QStringLiteral("time=1600000000");
    const QString before1970 = QStringLiteral("time=-86400");
    struct Case
    {
        const wchar_t* timeMeas; // null: no property
        QString toHeader;
        QString allToHeader;
    };
    // Each row gives the ToHeader result, then the AllToHeader one. No property or a non-number
    // gives no time from ToHeader but now from AllToHeader, "0" gives no time from both, and any
    // other number, negative included, is taken as seconds since 1970.
    const Case cases[] = {{nullptr, none, now},
                          {L"0", none, none},
                          {L"not a number", none, now},
                          {L"1600000000", given, given},
                          {L"-86400", before1970, before1970}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.timeMeas ? QString::fromWCharArray(row.timeMeas).toStdString() : "none");
        CMVProperties properties;
        if (row.timeMeas)
            properties.SetStringProperty(L"timeMeas", row.timeMeas);
        CBQuorvaneAxoFile some = OldHeader();
        CHeaderProperties::ToHeader(properties, some);
        // The time is the listing's last line, taken with section(-1).
        EXPECT_EQ(HeaderListing(some).section(u'\n', -1), row.toHeader);
        CBQuorvaneAxoFile all = OldHeader();
        CHeaderProperties::AllToHeader(properties, all);
        EXPECT_EQ(HeaderListing(all).section(u'\n', -1), row.allToHeader);
    }
}

TEST(CHeaderPropertiesTest, EveryStringBecomesAPropertyAndOnlyATimeGivesTimeMeas)
{
    CBQuorvaneAxoFile file;
    file.SetName(QStringLiteral("Pump train"));
    // An empty string still yields a key with an empty value, as "company=" below shows.
    file.SetCompany(QStringLiteral(""));
    // string9 is not among the keys written.
    file.SetString9(QStringLiteral("not a property"));
    file.SetUser5(QStringLiteral("Bay 4"));
    CMVProperties properties;
    CHeaderProperties::FromHeader(file, properties);
    EXPECT_EQ(Text(properties), L"area=\ncomment=\ncompany=\nname=Pump train\nplant=\ntrain=\n"
                                L"url=\nuser=\nuser.2=\nuser.3=\nuser.4=\nuser.5=Bay 4\nuser.6=\n"
                                L"user.7=\nuser.8=\n");

    // The same property set is reused. Now that the time is set, FromHeader adds "timeMeas" as the
    // decimal seconds since 1970.
    file.SetTime(QDateTime::fromSecsSinceEpoch(1600000000));
    CHeaderProperties::FromHeader(file, properties);
    EXPECT_EQ(properties.GetStringProperty(L"timeMeas", L""), L"1600000000");
}

// A table's header gives the host every string, as a shaft file's does, but
// an empty name leaves the host's name.
TEST(CHeaderPropertiesTest, ATableGivesEveryStringButAnEmptyName)
{
    CBQuorvaneAxoFile file;
    file.SetComment(QStringLiteral("Pump station 2"));
    file.SetUser2(QStringLiteral("Work order 4471"));
    CMVProperties properties;
    properties.SetStringProperty(L"name", L"Host name");
    CHeaderProperties::TableFromHeader(file, properties);
    EXPECT_EQ(Text(properties), L"area=\ncomment=Pump station 2\ncompany=\nname=Host name\nplant=\n"
                                L"train=\nurl=\nuser=\nuser.2=Work order 4471\nuser.3=\nuser.4=\n"
                                L"user.5=\nuser.6=\nuser.7=\nuser.8=\n");

    // A non-empty table name does replace the host's name.
    file.SetName(QStringLiteral("Pump tolerances"));
    CHeaderProperties::TableFromHeader(file, properties);
    EXPECT_EQ(properties.GetStringProperty(L"name", L""), L"Pump tolerances");
}
