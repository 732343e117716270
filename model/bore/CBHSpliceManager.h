#pragma once

#include "CBHSpliceTableItem.h"
#include "CBObject.h"

#include <QPointer>

#include <functional>

class CBArchive;
class CBHMeasurementPlane;
class CBHOverhaul;
class CBHSpliceTable;

// The common part of the splice methods: the job and the splice table they
// work on, and the splice being built. A finished splice is copied into the
// table.
//
// Neither link is owned: both are guarded and become null when their object
// goes, so that the methods answer as for a missing job or table.
//
// In a file: frame 800036 with the working item's frame; each method writes
// it inside its own frame.
class CBHSpliceManager : public CBObject
{
    Q_OBJECT

public:
    explicit CBHSpliceManager(QObject* parent = nullptr, const char* name = nullptr);
    // The working item of other when given; no links.
    CBHSpliceManager(const CBHSpliceManager* other, QObject* parent, const char* name);

    // Other's job and working item. The table link stays: a method works on
    // the table of the splice it belongs to, never on another splice's.
    CBHSpliceManager& operator=(const CBHSpliceManager& other);

    int GetClassId() override;
    // Deep: the working item too.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the working item's.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;

    // The working item reset.
    virtual void Reset();

    // The job (a CBHOverhaul) or null.
    QObject* GetOverhaul() const;
    // Signals a change.
    void SetOverhaul(QObject* overhaul);
    // Null unless a CBHSpliceTable is linked.
    CBHSpliceTable* GetSpliceTable() const;
    // Signals a change.
    void SetSpliceTable(QObject* table);

    CBHSpliceTableItem& GetItem();
    const CBHSpliceTableItem& GetItem() const;

protected:
    // Runs a copy constructor's copying without the method's signals and
    // leaves the method unmodified: a new copy is no change.
    void CopyQuietly(const std::function<void()>& copy);
    // The linked job, when the link is one.
    CBHOverhaul* GetJob() const;
    // Links each plane copy to the element of its stored element id in the
    // job's structure; a copy whose element the structure lacks keeps its
    // link. False without a job.
    bool RelinkPlanes(const QList<CBHMeasurementPlane*>& copies) const;

private:
    // Stores link and signals when it differs.
    void SetLink(QPointer<QObject>& link, QObject* object);

    CBHSpliceTableItem m_item;
    QPointer<QObject> m_overhaul;
    QPointer<QObject> m_spliceTable;
};
