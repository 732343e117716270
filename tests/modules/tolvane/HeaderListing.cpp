/*
 * Renders a loaded file's header as text that tests can compare. It takes sixteen strings from the
 * header and user-strings blocks in a fixed order and writes each as name=value, with a null
 * string shown as <null>. The time follows as seconds since the epoch, or as time=null, and the
 * lines are joined by newlines.
 */
#include "HeaderListing.h"

#include "CBQuorvaneAxoFile.h"

#include <QDateTime>
#include <QStringList>

QString HeaderListing(const CBQuorvaneAxoFile& file)
{
    const CBQuorvaneAxoFile::SHeader& h = file.GetHeader();
    const CBQuorvaneAxoFile::SUserStrings& u = file.GetUserStrings();
    // The table fixes the line order. Its pointers lead into the structures that file returns, so
    // they are read only while file lives.
    const std::pair<const char*, const QString*> fields[] = {
        {"name", &h.name},       {"user", &h.user},    {"company", &h.company},
        {"plant", &h.plant},     {"area", &h.area},    {"train", &h.train},
        {"comment", &h.comment}, {"url", &h.url},      {"string9", &h.string9},
        {"user.2", &u.user2},    {"user.3", &u.user3}, {"user.4", &u.user4},
        {"user.5", &u.user5},    {"user.6", &u.user6}, {"user.7", &u.user7},
        {"user.8", &u.user8}};
    QStringList lines;
    // An empty but non-null string prints as "name=" with nothing after it, which keeps empty
    // distinct from <null>.
    for (const auto& [name, text] : fields)
        lines << QString::fromLatin1(name) + u'=' +
                     (text->isNull() ? QStringLiteral("<null>") : *text);
    // A valid time prints in whole seconds, so any milliseconds are dropped.
    lines << (h.time.isValid() ? QStringLiteral("time=%1").arg(h.time.toSecsSinceEpoch())
                               : QStringLiteral("time=null"));
    // The last line gets no trailing newline.
    return lines.join(u'\n');
}
