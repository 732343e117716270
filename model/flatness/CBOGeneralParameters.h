#pragma once

#include "CBObject.h"

#include <QList>
#include <QPair>
#include <QString>

class CBArchive;

// A factor and a free list of named values of a flatness job, stored and
// exchanged only. Kept as floats: the instrument's files hold them widened
// to doubles, which read back to the same floats.
//
// In a file: frame 922000 holding the factor (double), the count (int32)
// and per named value its name (string) and value (double).
class CBOGeneralParameters : public CBObject
{
    Q_OBJECT

public:
    using NamedValue = QPair<QString, float>;

    // Factor 1.0, no named values.
    explicit CBOGeneralParameters(QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    // Reading replaces the named values; a factor read that is not above 0
    // (NaN included) becomes 1.0. A count the frame cannot hold fails the
    // read.
    bool Serialize(CBArchive& ar) override;

    float GetFactor() const;
    // Stores a changed factor and signals.
    void SetFactor(float factor);
    // Appends, without a signal.
    void AddNamedValue(const QString& name, float value);
    const QList<NamedValue>& GetNamedValues() const;
    // No named values, factor 1.0; no signal.
    void Clear();
    // The other's factor and named values in order; signals.
    CBOGeneralParameters& operator=(const CBOGeneralParameters& other);

private:
    float m_factor = 1.0f;
    QList<NamedValue> m_namedValues;
};
