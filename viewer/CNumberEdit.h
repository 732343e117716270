#pragma once

#include <QLineEdit>

// The start number's edit: on every change of its text the number is read
// (its first no-break space removed) and the text set to "1" below 1 and to
// "10\u00A0000" above 10000. An empty or unreadable text reads as 0 and so
// becomes "1".
class CNumberEdit : public QLineEdit
{
public:
    static constexpr int lowest = 1;
    static constexpr int highest = 10000;

    explicit CNumberEdit(QWidget* parent = nullptr);

    // The number of such a text: the first no-break space removed, then the
    // leading decimal number after optional blanks and sign, as atoi reads
    // it (0 without digits), held within the range of an int.
    static int ReadNumber(const QString& text);

private:
    void ApplyLimits(const QString& text);

    bool m_rewriting = false;
};
