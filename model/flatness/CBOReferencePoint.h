#pragma once

#include "CBObject.h"

class CBArchive;

// A grid's reference point. It holds no data: the instrument's
// files hold its frame, which the grid keeps.
//
// In a file: an empty frame 919000.
class CBOReferencePoint : public CBObject
{
    Q_OBJECT

public:
    explicit CBOReferencePoint(QObject* parent = nullptr, const char* name = nullptr);
    // There is nothing to copy: source is ignored.
    CBOReferencePoint(const CBOReferencePoint* source, QObject* parent = nullptr,
                      const char* name = nullptr);

    // Changes nothing.
    CBOReferencePoint& operator=(const CBOReferencePoint& other);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
};
