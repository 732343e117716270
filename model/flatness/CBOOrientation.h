#pragma once

#include "CBObject.h"

class CBArchive;

// A grid's orientation. It holds no data: the instrument's
// files hold its frame, which the grid keeps.
//
// In a file: an empty frame 914000.
class CBOOrientation : public CBObject
{
    Q_OBJECT

public:
    explicit CBOOrientation(QObject* parent = nullptr, const char* name = nullptr);
    // There is nothing to copy: source is ignored.
    CBOOrientation(const CBOOrientation* source, QObject* parent = nullptr,
                   const char* name = nullptr);

    // Changes nothing.
    CBOOrientation& operator=(const CBOOrientation& other);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
};
