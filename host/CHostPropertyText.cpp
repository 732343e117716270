#include "CHostPropertyText.h"

#include <QDateTime>

namespace
{
const wchar_t timeKey[] = L"timeMeas";
} // namespace

QString CHostPropertyText::Of(const std::wstring& key, const std::wstring& value)
{
    const QString text = QString::fromStdWString(value);
    if (key != timeKey)
        return text;
    bool number = false;
    // The property is a 32-bit long, as the file's time is.
    const int seconds = text.toInt(&number);
    if (!number)
        return text;
    // Qt writes a local time without its offset: the offset's own form
    // carries it.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}
