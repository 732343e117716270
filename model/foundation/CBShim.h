#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QString>

// One spacer plate under a shimmed point: its thickness (a length of 3
// decimals, 0 to 1e6 mm) and a free text. A change of the thickness marks
// the shim modified; a shim that goes tells its listeners first.
//
// In a file: frame 317000 with the thickness value and the text.
class CBShim : public CBObject
{
public:
    explicit CBShim(QObject* parent = nullptr, const char* name = nullptr);
    // Thickness and text of source, when it is not null.
    explicit CBShim(const CBShim* source, QObject* parent = nullptr, const char* name = nullptr);
    explicit CBShim(double thickness, QObject* parent = nullptr, const char* name = nullptr);
    ~CBShim() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // Thickness and text of other; nothing for null.
    virtual CBShim& operator=(const CBShim* other);

    // In mm.
    double GetThickness() const;
    CBValue& GetThicknessValue();
    // A display value with the text it was typed as; signals only a change.
    void SetThickness(double value, const QString& text);

private:
    void Init(double thickness);

    CBValue m_thickness;
    QString m_text;
};
