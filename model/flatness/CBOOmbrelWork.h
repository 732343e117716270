#pragma once

#include "CBMeasurementWork.h"
#include "CBOOmbrelParameters.h"
#include "CBQuorvaneAxoFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CBArchive;
class CBOGrid;
class QIODevice;

// The root of a flatness or straightness file: the job base, the file
// header, the job parameters and the one measurement grid, which holds the
// points and their measurements. The file is the measurement-file header
// with user strings, then one frame 910000 holding the job base, an int32
// grid count, per grid its int32 type code and its frame, and the
// parameters.
class CBOOmbrelWork : public CBMeasurementWork
{
    Q_OBJECT

public:
    explicit CBOOmbrelWork(QObject* parent = nullptr, const char* name = nullptr);
    // The job base, parameters and grids of other; the header stays cleared.
    CBOOmbrelWork(const CBOOmbrelWork* other, QObject* parent = nullptr,
                  const char* name = nullptr);
    // The grids go first.
    ~CBOOmbrelWork() override;

    using CBMeasurementWork::operator=;
    // The parameters and copies of the grids of other; signals. Neither the
    // job base nor the header is copied.
    virtual CBOOmbrelWork& operator=(const CBOOmbrelWork& other);

    int GetClassId() override;
    // Deep: also the grids and the parameters.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // A work without a grid is no file: false, with a record, and nothing
    // is written.
    bool Save(const QString& path) override;
    // Reading takes the header with its user strings, or none: a file
    // without header is read from where the header would begin. Writing
    // stamps the header with the settings user (unless that is empty) and
    // the newest measurement's time (none while measurements are omitted);
    // a header that does not write fails the save.
    bool CheckHeader(QIODevice* device, bool reading) override;
    // Reading replaces the grid. A grid count other than 1 fails with a
    // record; an unknown grid type code with the archive's read error.
    // Writing ends the omission of measurements.
    bool Serialize(CBArchive& ar) override;
    QString GetTypeText() override;
    QString GetTypeText(int type) override;
    void ClearError(bool deep) override;
    // The own error, else the first of the grids, then the parameters'.
    int GetLastError(bool clear) override;

    CBQuorvaneAxoFile& GetFileHeader() { return m_fileHeader; }
    // Copies every header field.
    void SetFileHeader(const CBQuorvaneAxoFile& header);
    CBOOmbrelParameters& GetParameters() { return m_parameters; }

    // The grid; null without one.
    CBOGrid* GetGrid() const;
    int GetGridCount() const { return int(m_grids.size()); }
    // A new grid of the type code replaces the grid; the parameters take
    // the type and are reset. Null, with nothing changed, for an unknown
    // type or while more than one grid is held.
    CBOGrid* CreateGrid(int type);
    // Deletes the grid; false when it is not the work's.
    bool RemoveGrid(CBOGrid* grid);
    bool RemoveGridAt(int index);
    void RemoveAllGrids();

    // The newest measurement time of the grid; null without one.
    QDateTime GetLatestMeasurementTime() const;
    // Until the next write: the points without measurements, the
    // measurement parameters without tubes, the header without time.
    void SetMeasurementsOmitted(bool omitted);
    bool AreMeasurementsOmitted() const { return m_measurementsOmitted; }

private:
    // A new grid of the type code owned by this work; null for an unknown code.
    CBOGrid* NewGrid(int type, const CBOGrid* source);
    // Copies of other's grids, in order, until one of an unknown type.
    bool CopyGrids(const CBOOmbrelWork& other);
    void Adopt(CBOGrid* grid);
    bool ReadGrids(CBArchive& ar);
    bool WriteGrids(CBArchive& ar);

    CBQuorvaneAxoFile m_fileHeader;
    CBOOmbrelParameters m_parameters;
    QList<CBOGrid*> m_grids;
    bool m_measurementsOmitted = false;
};
