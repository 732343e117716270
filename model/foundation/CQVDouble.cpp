#include "CQVDouble.h"

QString CQVDouble::ToString(double value, int precision)
{
    // Qt's own formatter: the decimal separator is "." whatever the locale.
    return QString::asprintf("%.*f", precision, value);
}
