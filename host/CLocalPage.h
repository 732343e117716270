#pragma once

#include <QByteArray>
#include <QString>

#include <map>

// A page written with its resources (style sheet, pictures) in a folder of
// their own beside it, named after the page as browsers save pages
// ("start_files" beside "start.html"), all or nothing: a failure leaves the
// earlier page and folder as they were. Only a folder that holds nothing but
// such resources, as an earlier page left it, is replaced; a user's folder
// of that name is left as it is and the page refused. Failures throw
// CHostError naming the path.
class CLocalPage
{
public:
    // By name; the names hold no "/".
    using Resources = std::map<QString, QByteArray>;

    // Throws when the page or its folder may not be written.
    CLocalPage(const QString& path, const Resources& resources);

    // The folder as a link from the page, its bytes percent-encoded, with
    // its closing "/".
    QString GetFolderLink() const;
    // The resources, and then the page.
    void Write(const QByteArray& page) const;

private:
    // Whether a folder stands at the folder's path; throws for anything else
    // there, and for a folder that holds more than the page's resources.
    bool CheckFolder() const;
    // The new folder with every resource, beside the folder's path.
    QByteArray WriteFolder() const;

    QString m_path;
    QString m_folder;
    Resources m_resources;
};
