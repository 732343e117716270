/*
 * Turns a JSON description file into a CSimulatorConfig. ReadDescription fetches the bytes with
 * type and size checks, Parse checks the top-level object and hands each list entry to
 * ReadInstrument, and ReadInstrument reads the entry's keys through CObjectReader. All readers of
 * one load write into the same error string, and Failed only asks whether that string is
 * non-empty. So the first problem anywhere is the one reported, later ones are dropped, and the
 * string must be empty when reading starts. On any failure no instrument is kept.
 */
#include "CSimulatorConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A description is a few instruments: far less than this.
constexpr qint64 maximumDescriptionSize = 1024 * 1024;

// Reads a regular file of at most the description's size into bytes; the
// reason it cannot, or empty. Opened without waiting, so that a FIFO named
// in its place is refused rather than waited on.
QString ReadDescription(const QString& path, QByteArray& bytes)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; for a regular file it makes
    // no difference to the reads.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat status = {};
    // The type is checked on the open descriptor rather than on the path, so the file checked is
    // the file that gets read.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return QStringLiteral("it is not a regular file");
    }
    QFile file;
    // With AutoCloseHandle the QFile owns the descriptor once its open succeeds, so the later
    // returns leave closing to it; only a failed open closes by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle))
    {
        ::close(descriptor);
        return file.errorString();
    }
    // Asking for one byte past the limit tells an oversized file apart: a file of exactly 1048576
    // bytes passes, while one of 1048577 bytes reads all 1048577 and is refused.
    bytes = file.read(maximumDescriptionSize + 1);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (bytes.size() > maximumDescriptionSize)
        return QStringLiteral("it is larger than %1 bytes").arg(maximumDescriptionSize);
    return {};
}

// Reads the values of one JSON object; the first problem wins and is kept as
// a sentence, with the object's place before it.
class CObjectReader
{
public:
    CObjectReader(const QJsonObject& object, const QString& place, QString& error)
        : m_object(object), m_place(place), m_error(error)
    {
    }

    // The error is shared with every reader given the same string, so a failure any of them
    // recorded counts here too.
    bool Failed() const { return !m_error.isEmpty(); }

    // Every key must be one of these.
    void AllowOnly(std::initializer_list<const char*> keys)
    {
        // Each unknown key goes to Fail, but only the first problem is kept.
        for (const QString& key : m_object.keys())
        {
            if (std::none_of(keys.begin(), keys.end(),
                             [&key](const char* allowed) { return key == QLatin1String(allowed); }))
                Fail(QStringLiteral("the key \"%1\" is not known").arg(key));
        }
    }

    void Read(const char* key, bool& value)
    {
        // A missing key, or one of the wrong type, leaves value as it was, so the caller's default
        // stands.
        const QJsonValue found = Typed(key, QJsonValue::Bool, "true or false");
        if (found.isBool())
            value = found.toBool();
    }

    void Read(const char* key, QString& value)
    {
        const QJsonValue found = Typed(key, QJsonValue::String, "a text");
        if (found.isString())
            value = found.toString();
    }

    // A whole number from 0 to maximum, or a hexadecimal text with "0x"; the
    // text never stands for a number that never is.
    void Read(const char* key, int& value, int maximum, const char* never = nullptr)
    {
        const QJsonValue found = m_object.value(QLatin1String(key));
        if (found.isUndefined())
            return;
        // toString() is empty for anything but a string, so only the exact text, such as "never",
        // gives NEVER.
        if (never && found.toString() == QLatin1String(never))
        {
            value = SSimulatedInstrument::NEVER;
            return;
        }
        bool ok = false;
        qint64 number = -1;
        if (found.isDouble())
        {
            const double real = found.toDouble();
            // A whole double survives the round trip through qint64: 3.0 passes, while 2.5 becomes
            // 2, compares unequal and fails.
            ok = real == static_cast<double>(static_cast<qint64>(real));
            number = static_cast<qint64>(real);
        }
        else if (found.toString().startsWith(QLatin1String("0x")))
            number = found.toString().mid(2).toLongLong(&ok, 16);
        // Only a lowercase "0x" prefix is read, in base 16, so "0x1F" gives 31. A decimal text, a
        // bool or an array leaves ok false and fails, as do negative and too-large values. With
        // never given, the message adds it, as in "... from 0 to 2147483647 or "never"".
        if (!ok || number < 0 || number > maximum)
            return Fail(QStringLiteral("\"%1\" is not a number from 0 to %2%3")
                            .arg(QLatin1String(key))
                            .arg(maximum)
                            .arg(never ? QStringLiteral(" or \"%1\"").arg(QLatin1String(never))
                                       : QString()));
        value = static_cast<int>(number);
    }

    // The object under the key; an empty one when the key is missing.
    QJsonObject Object(const char* key)
    {
        // toObject gives an empty object for a missing key or another type, so a reader over it
        // finds no keys and the defaults stay.
        return Typed(key, QJsonValue::Object, "an object").toObject();
    }

    void Fail(const QString& problem)
    {
        // Keeps only the first problem, with the place in front and a full stop after: the place
        // "instrument 2: " and the problem "\"folder\" is needed" give "instrument 2: \"folder\"
        // is needed.".
        if (!Failed())
            m_error = m_place + problem + QLatin1Char('.');
    }

private:
    // The value under the key; a complaint, when it is there but of another
    // type than the kind of value named.
    QJsonValue Typed(const char* key, QJsonValue::Type type, const char* kind)
    {
        const QJsonValue found = m_object.value(QLatin1String(key));
        // A missing key is no error here; a caller that needs the key checks for it itself.
        if (!found.isUndefined() && found.type() != type)
            Fail(QStringLiteral("\"%1\" is not %2").arg(QLatin1String(key), QLatin1String(kind)));
        return found;
    }

    const QJsonObject m_object;
    const QString m_place;
    QString& m_error;
};

bool ReadInstrument(const QJsonValue& value, const QString& place, const QDir& base,
                    SSimulatedInstrument& instrument, QString& error)
{
    // A value that is no object gives an empty object, so after the failure below the key reads
    // find nothing.
    CObjectReader reader(value.toObject(), place, error);
    if (!value.isObject())
        reader.Fail(QStringLiteral("it is not an object"));
    reader.AllowOnly({"vendor", "product", "usable", "handshakeFailures", "biosId",
                      "userHierarchyLevel", "folder", "faults", "slotsInUse", "programSlots"});
    // -1 marks a missing id, because Read leaves the value alone when the key is absent; an id
    // that is read lies from 0 to 0xFFFF.
    int vendor = -1;
    int product = -1;
    reader.Read("vendor", vendor, 0xFFFF);
    reader.Read("product", product, 0xFFFF);
    if (vendor < 0 || product < 0)
        reader.Fail(QStringLiteral("\"vendor\" and \"product\" are both needed"));
    // On failure the entry is not kept, so what these casts store then does not matter.
    instrument.vendor = static_cast<WORD>(vendor);
    instrument.product = static_cast<WORD>(product);
    reader.Read("usable", instrument.usable);
    reader.Read("handshakeFailures", instrument.handshakeFailures,
                std::numeric_limits<int>::max(), "never");
    // biosId goes through a QString so that a missing key keeps the default; both conversions use
    // UTF-8.
    QString biosId = QString::fromStdString(instrument.biosId);
    reader.Read("biosId", biosId);
    instrument.biosId = biosId.toStdString();
    reader.Read("userHierarchyLevel", instrument.userHierarchyLevel);
    // These two take no "never" text, so they stay NEVER only when the key is left out.
    reader.Read("slotsInUse", instrument.slotsInUse, std::numeric_limits<int>::max());
    reader.Read("programSlots", instrument.programSlots, std::numeric_limits<int>::max());
    QString folder;
    reader.Read("folder", folder);
    if (folder.isEmpty())
        reader.Fail(QStringLiteral("\"folder\" is needed"));
    // absoluteFilePath keeps an absolute folder as given and joins a relative one to base.
    instrument.folder = base.absoluteFilePath(folder);
    // The folder is looked at only when nothing has failed yet, since a later problem would not be
    // reported anyway.
    if (!reader.Failed() && !QFileInfo(instrument.folder).isDir())
        reader.Fail(QStringLiteral("the folder \"%1\" does not exist").arg(instrument.folder));

    // This reader shares the same error, so a faults problem reads as "instrument 1: faults: ..."
    // and fails the instrument through the check at the end.
    CObjectReader faults(reader.Object("faults"), place + QStringLiteral("faults: "), error);
    faults.AllowOnly({"read", "write", "delete", "vanishAfter"});
    faults.Read("read", instrument.failRead);
    faults.Read("write", instrument.failWrite);
    faults.Read("delete", instrument.failDelete);
    faults.Read("vanishAfter", instrument.vanishAfter, std::numeric_limits<int>::max());
    // Checks the shared error, so a failure under "faults" counts too.
    return !reader.Failed();
}
} // namespace

bool CSimulatorConfig::Load(const QString& path, QString& error)
{
    // Cleared first because the readers take any text in error for an earlier failure.
    error.clear();
    QByteArray json;
    const QString unreadable = ReadDescription(path, json);
    if (!unreadable.isEmpty())
    {
        error = QStringLiteral("Simulated instruments \"%1\": the file cannot be read: %2.")
                    .arg(path, unreadable);
        return false;
    }
    // Folders named in the file are taken relative to the file's own folder, not to the working
    // directory.
    if (Parse(json, QFileInfo(path).absoluteDir(), error))
        return true;
    // Parse's sentence gets the path in front, as in: Simulated instruments "bus.json": instrument
    // 1: "folder" is needed.
    error = QStringLiteral("Simulated instruments \"%1\": %2").arg(path, error);
    return false;
}

bool CSimulatorConfig::Parse(const QByteArray& json, const QDir& base, QString& error)
{
    error.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
    {
        error = QStringLiteral("not JSON: %1 at byte %2.")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    // document.object() is empty for an array document, so after the failure below the key reads
    // find nothing.
    CObjectReader reader(document.object(), QString(), error);
    if (!document.isObject())
        reader.Fail(QStringLiteral("the file holds no object"));
    reader.AllowOnly({"driver", "instruments"});
    // A missing "driver" leaves the member as it was: true unless something set it before.
    reader.Read("driver", driver);
    const QJsonValue list = document.object().value(QLatin1String("instruments"));
    // A missing list means no instruments and is not an error.
    if (!list.isUndefined() && !list.isArray())
        reader.Fail(QStringLiteral("\"instruments\" is not a list"));
    const QJsonArray entries = list.toArray();
    // Emptied before the loop, so a reused config keeps nothing from an earlier parse.
    instruments.clear();
    // ReadInstrument writes into the same error, so the loop stops at the first bad entry.
    for (qsizetype i = 0; i < entries.size() && !reader.Failed(); ++i)
    {
        SSimulatedInstrument instrument;
        // Places count from 1, so the first entry's problems begin with "instrument 1: ".
        if (ReadInstrument(entries[i], QStringLiteral("instrument %1: ").arg(i + 1), base,
                           instrument, error))
            instruments.push_back(instrument);
    }
    // Entries read before a failing one are dropped too, so the result is all or nothing.
    if (reader.Failed())
        instruments.clear();
    return !reader.Failed();
}
