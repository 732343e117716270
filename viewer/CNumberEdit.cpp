/*
 * Keeps the start number's edit within 1 to 10000 by rewriting its text whenever it changes.
 * ReadNumber does the reading and ApplyLimits the rewriting.
 */
#include "CNumberEdit.h"

#include "CSpinButtonCtrl.h"

#include <algorithm>
#include <climits>

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CNumberEdit::ApplyLimits);
}

int CNumberEdit::ReadNumber(const QString& text)
{
    QString number = text;
    const qsizetype separator = number.indexOf(QChar(0x00A0));
    if (separator >= 0)
        number.remove(separator, 1);
    qsizetype i = 0;
    while (i < number.size() && QStringLiteral(" \t\n\v\f\r").contains(number[i]))
        ++i;
    const bool negative = i < number.size() && number[i] == QLatin1Char('-');
    if (i < number.size() && (number[i] == QLatin1Char('-') || number[i] == QLatin1Char('+')))
        ++i;
    qint64 value = 0;
    // Digits beyond an int's range only keep it at the limit.
    for (; i < number.size() && number[i].isDigit() && number[i].unicode() < 0x80; ++i)
        value = std::min<qint64>(value * 10 + number[i].digitValue(), qint64(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

void CNumberEdit::ApplyLimits(const QString& text)
{
    // setText below fires textChanged again; the flag keeps that nested call from rewriting a
    // second time.
    if (m_rewriting)
        return;
    const int number = ReadNumber(text);
    QString limited;
    // Example: "0" or "abc" becomes "1", "20000" becomes the spin button's form of 10000, and
    // "500" is left as typed.
    if (number < lowest)
        limited = QString::number(lowest);
    else if (number > highest)
        limited = CSpinButtonCtrl::FormatPosition(highest);
    else
        return;
    m_rewriting = true;
    setText(limited);
    m_rewriting = false;
}
