#pragma once

#include "CBValue.h"
#include "Undefined.h"

#include <QDateTime>
#include <QString>

// The lines of a readable listing of an instrument object: one line an
// object or field ("name: value"), the fields of an object two blanks
// deeper. Numbers show seven significant digits (what a host float
// carries), -999.666 reads "undefined"; a value adds its text in quotes; a
// null text reads (null).
class DeviceListing
{
public:
    // The object's line, then its fields one level deeper while it lives.
    class Scope
    {
    public:
        Scope(DeviceListing& listing, const QString& name) : m_listing(listing)
        {
            m_listing.Line(name, QString());
            ++m_listing.m_depth;
        }
        ~Scope() { --m_listing.m_depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DeviceListing& m_listing;
    };

    void Line(const QString& name, const QString& value)
    {
        m_text += QString(m_depth * 2, QLatin1Char(' ')) + name;
        if (!value.isNull())
            m_text += QStringLiteral(": ") + value;
        m_text += QLatin1Char('\n');
    }
    void Integer(const QString& name, qint64 value) { Line(name, QString::number(value)); }
    void Flag(const QString& name, bool value)
    {
        Line(name, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void Number(const QString& name, double value) { Line(name, NumberText(value)); }
    void Text(const QString& name, const QString& value) { Line(name, Quoted(value)); }
    void Value(const QString& name, const CBValue& value)
    {
        Line(name, NumberText(value.GetValue()) + QLatin1Char(' ') + Quoted(value.GetText()));
    }
    void Time(const QString& name, const QDateTime& time)
    {
        Line(name, time.toUTC().toString(Qt::ISODate));
    }
    const QString& GetText() const { return m_text; }

    static QString Indexed(const char* name, int index)
    {
        return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
    }
    static QString Indexed(const char* name, int first, int second)
    {
        return QStringLiteral("%1[%2][%3]").arg(QLatin1String(name)).arg(first).arg(second);
    }

private:
    static QString NumberText(double value)
    {
        return value == UNDEFINED_DOUBLE ? QStringLiteral("undefined")
                                         : QString::number(value, 'g', 7);
    }
    static QString Quoted(const QString& text)
    {
        return text.isNull() ? QStringLiteral("(null)")
                             : QLatin1Char('"') + text + QLatin1Char('"');
    }

    QString m_text;
    int m_depth = 0;
};
