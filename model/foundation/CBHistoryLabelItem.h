#pragma once

#include "CBClock.h"
#include "Undefined.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class CBArchive;

// One named history state of a train: its name, when it was made, and the id
// that the measurements of that state link to.
class CBHistoryLabelItem
{
public:
    // Link id of the fixed first label, which is never deleted.
    static constexpr int FIXED_LINK_ID = -2;

    explicit CBHistoryLabelItem(const QString& name = QString(QLatin1String("")),
                                const QDateTime& time = CBClock::Now(),
                                int linkId = UNDEFINED_INT);
    CBHistoryLabelItem(const CBHistoryLabelItem& other) = default;
    CBHistoryLabelItem& operator=(const CBHistoryLabelItem& other) = default;
    virtual ~CBHistoryLabelItem() = default;

    QString& GetName();
    QString GetName() const;
    void SetName(const QString& name);
    // The two halves of the time the label was made.
    QDate GetDate() const;
    QTime GetTimeOfDay() const;
    QDateTime GetTime() const;
    int GetLinkId() const;
    void SetLinkId(int linkId);
    int GetClassId() const;

    // Frame 344000: link id, name, time.
    bool Serialize(CBArchive& ar);

private:
    QString m_name;
    // In UTC until asked for (see CBClock).
    mutable QDateTime m_time;
    int m_linkId;
};
