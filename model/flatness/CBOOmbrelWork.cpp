/*
 * Root of the file's object tree: it owns the job parameters and a list of grids it creates by
 * type code, deletes and copies itself. Grids are handed this work through Adopt, and points reach
 * the parameters and the omission flag through it. Serialize first writes or reads the job base,
 * then the grid section, then the parameters; reading replaces the grid through CreateGrid before
 * the parameters are read, so the reset CreateGrid does is overwritten by the stored values.
 * CheckHeader stamps the header from the settings and the newest measurement time before the
 * frame.
 */
#include "CBOOmbrelWork.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBOCircularGrid.h"
#include "CBORectangularGrid.h"
#include "CBOSingleLineGrid.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "FlatnessTextIds.h"
#include "GridType.h"
#include "MessageIds.h"
#include "Refusal.h"

#include <QIODevice>

#include <utility>

namespace
{
constexpr char serializeWhere[] = "CBOOmbrelWork::Serialize";
constexpr char saveWhere[] = "CBOOmbrelWork::Save";

// A type code and a frame head per stored grid.
constexpr qint64 minimalGridBytes = 4 + CBArchive::FRAME_HEAD_BYTES;
} // namespace

CBOOmbrelWork::CBOOmbrelWork(QObject* parent, const char* name) : CBMeasurementWork(parent, name)
{
    // Any change of the parameters reaches the work through slotModified.
    connect(&m_parameters, &CBObject::signalModified, this, &CBOOmbrelWork::slotModified);
}

CBOOmbrelWork::CBOOmbrelWork(const CBOOmbrelWork* other, QObject* parent, const char* name)
    : CBMeasurementWork(other, parent, name)
{
    connect(&m_parameters, &CBObject::signalModified, this, &CBOOmbrelWork::slotModified);
    if (!other)
        return;
    // The copy of the parameters raises no change in the new work; the earlier blocking state is
    // put back.
    const bool wasBlocked = m_parameters.blockSignals(true);
    m_parameters = other->m_parameters;
    m_parameters.blockSignals(wasBlocked);
    CopyGrids(*other);
}

CBOOmbrelWork::~CBOOmbrelWork()
{
    RemoveAllGrids();
}

CBOOmbrelWork& CBOOmbrelWork::operator=(const CBOOmbrelWork& other)
{
    // Without this check RemoveAllGrids would delete the grids that are about to be copied.
    if (&other == this)
        return *this;
    // This assignment signals through the connection to slotModified on its own.
    m_parameters = other.m_parameters;
    RemoveAllGrids();
    // The signal comes only when every grid was copied; on an unknown type the grids copied so far
    // stay.
    if (CopyGrids(other))
        emit signalModified();
    return *this;
}

bool CBOOmbrelWork::CopyGrids(const CBOOmbrelWork& other)
{
    for (CBOGrid* source : other.m_grids)
    {
        // NewGrid with a source copy-constructs a grid of the same class, parented to this work.
        CBOGrid* copy = NewGrid(source->GetGridType(), source);
        if (!copy)
            return false;
        Adopt(copy);
    }
    // The parameters' assignment leaves their grid type behind.
    if (CBOGrid* grid = GetGrid())
        m_parameters.GetMeasurementParameters().SetGridType(grid->GetGridType());
    return true;
}

CBOGrid* CBOOmbrelWork::NewGrid(int type, const CBOGrid* source)
{
    switch (type)
    {
    case GridType::Rectangular:
        // The cast relies on the type code matching the grid's class.
        return source ? new CBORectangularGrid(*static_cast<const CBORectangularGrid*>(source),
                                               this, "RectangularGrid")
                      : new CBORectangularGrid(this, "RectangularGrid");
    case GridType::Circular:
        return source ? new CBOCircularGrid(*static_cast<const CBOCircularGrid*>(source), this,
                                            "CircularGrid")
                      : new CBOCircularGrid(this, "CircularGrid");
    case GridType::SingleLine:
        return source ? new CBOSingleLineGrid(*static_cast<const CBOSingleLineGrid*>(source), this,
                                              "SingleLineGrid")
                      : new CBOSingleLineGrid(this, "SingleLineGrid");
    default:
        return nullptr;
    }
}

void CBOOmbrelWork::Adopt(CBOGrid* grid)
{
    // SetWork lets the grid and its points reach this work, for instance for the parameters and
    // the omission flag.
    m_grids.append(grid);
    grid->SetWork(this);
}

int CBOOmbrelWork::GetClassId()
{
    return ClassId::CBOOmbrelWork;
}

void CBOOmbrelWork::SetModified(unsigned bits, bool deep)
{
    CBMeasurementWork::SetModified(bits, deep);
    if (!deep)
        return;
    // Deep marking reaches the grids first, then the parameters.
    for (CBOGrid* grid : std::as_const(m_grids))
        grid->SetModified(bits, deep);
    m_parameters.SetModified(bits, deep);
}

void CBOOmbrelWork::ClearModified(bool deep)
{
    CBMeasurementWork::ClearModified(deep);
    if (!deep)
        return;
    for (CBOGrid* grid : std::as_const(m_grids))
        grid->ClearModified(deep);
    m_parameters.ClearModified(deep);
}

void CBOOmbrelWork::ClearError(bool deep)
{
    CBMeasurementWork::ClearError(deep);
    if (!deep)
        return;
    ClearChildErrors(m_grids, deep);
    m_parameters.ClearError(deep);
}

int CBOOmbrelWork::GetLastError(bool clear)
{
    if (const int own = CBMeasurementWork::GetLastError(clear))
        return own;
    if (const int grids = FirstChildError(m_grids, clear))
        return grids;
    return m_parameters.GetLastError(clear);
}

QString CBOOmbrelWork::GetTypeText()
{
    return GetTypeText(0);
}

QString CBOOmbrelWork::GetTypeText(int)
{
    return GetTranslatedString(FlatnessTextId::WorkType);
}

void CBOOmbrelWork::SetFileHeader(const CBQuorvaneAxoFile& header)
{
    m_fileHeader.SetHeader(header.GetHeader());
    m_fileHeader.SetUserStrings(header.GetUserStrings());
    SetModified(ModifiedSelf, false);
}

CBOGrid* CBOOmbrelWork::GetGrid() const
{
    // value with a default gives null on an empty list instead of reading out of range.
    return m_grids.value(0, nullptr);
}

CBOGrid* CBOOmbrelWork::CreateGrid(int type)
{
    // Two or more grids are never replaced here.
    if (m_grids.size() > 1)
        return nullptr;
    // The new grid is made before the old one goes, so an unknown type leaves the held grid in
    // place.
    CBOGrid* grid = NewGrid(type, nullptr);
    if (!grid)
        return nullptr;
    if (!m_grids.isEmpty())
        delete m_grids.takeFirst();
    Adopt(grid);
    // The type is set before the reset; the header states the parameters take the type and are
    // reset.
    m_parameters.GetMeasurementParameters().SetGridType(type);
    m_parameters.Reset();
    return grid;
}

bool CBOOmbrelWork::RemoveGrid(CBOGrid* grid)
{
    // A grid not in the list gives index -1, which RemoveGridAt refuses.
    return RemoveGridAt(int(m_grids.indexOf(grid)));
}

bool CBOOmbrelWork::RemoveGridAt(int index)
{
    if (index < 0 || index >= m_grids.size())
        return false;
    delete m_grids.takeAt(index);
    return true;
}

void CBOOmbrelWork::RemoveAllGrids()
{
    // The list is emptied before any grid is deleted, so none of the deleted pointers stays in it.
    qDeleteAll(std::exchange(m_grids, {}));
}

QDateTime CBOOmbrelWork::GetLatestMeasurementTime() const
{
    const CBOGrid* grid = GetGrid();
    return grid ? grid->GetLatestMeasurementTime() : QDateTime();
}

void CBOOmbrelWork::SetMeasurementsOmitted(bool omitted)
{
    m_measurementsOmitted = omitted;
    // The flag is read again by each point when it writes, and by CheckHeader for the time.
    m_parameters.GetMeasurementParameters().SetExtendOmitted(omitted);
}

bool CBOOmbrelWork::Save(const QString& path)
{
    if (!GetGrid())
    {
        RaiseRefusal(*this, saveWhere, RefusalText(FlatnessTextId::NoGrid));
        return false;
    }
    return CBMeasurementWork::Save(path);
}

bool CBOOmbrelWork::CheckHeader(QIODevice* device, bool reading)
{
    if (reading)
    {
        const qint64 start = device->pos();
        // The second argument asks for the user strings too, as the header comment states.
        if (!m_fileHeader.ReadHeader(device, true))
        {
            // No header: nothing that the attempt read of one stays.
            m_fileHeader.Clear();
            device->seek(start);
        }
        // Reading never fails here; a missing header only means the frame starts at the device's
        // earlier position.
        return true;
    }
    const QString user = CBBusinessSettings::GetInstance()->GetUserName();
    if (!user.isEmpty())
        m_fileHeader.SetUser(user);
    // While measurements are omitted the header carries a null time.
    m_fileHeader.SetTime(m_measurementsOmitted ? QDateTime() : GetLatestMeasurementTime());
    if (m_fileHeader.WriteHeader(device, true))
        return true;
    RaiseHeaderError(device, reading);
    return false;
}

bool CBOOmbrelWork::Serialize(CBArchive& ar)
{
    // whole becomes true only once the parameters were written or read too.
    bool whole = false;
    if (BeginObject(ar, ClassId::CBOOmbrelWork) && CBMeasurementWork::Serialize(ar))
    {
        // The grids go before the parameters, so that reading's CreateGrid reset is replaced by
        // the stored parameters.
        const bool grids = ar.IsReading() ? ReadGrids(ar) : WriteGrids(ar);
        if (grids)
        {
            whole = m_parameters.Serialize(ar);
            // Omission lasts for one write: after it, points write their measurements again.
            if (ar.IsWriting())
                SetMeasurementsOmitted(false);
            EndObject(ar, ClassId::CBOOmbrelWork);
        }
    }
    // Any archive failure on the way leaves a refusal record with empty text.
    if (!ar.IsOk())
        RaiseRefusal(*this, serializeWhere, QLatin1String(""));
    return whole && ar.IsOk();
}

bool CBOOmbrelWork::WriteGrids(CBArchive& ar)
{
    ar << qint32(m_grids.size());
    for (CBOGrid* grid : std::as_const(m_grids))
    {
        // Each grid goes as its type code and then its frame; the first grid that fails ends the
        // section.
        ar << qint32(grid->GetGridType());
        if (!grid->Serialize(ar))
            return false;
    }
    return true;
}

bool CBOOmbrelWork::ReadGrids(CBArchive& ar)
{
    // Emptying the list first lets CreateGrid pass its more-than-one-grid check and makes the read
    // a replacement.
    RemoveAllGrids();
    qint32 count = 0;
    ar >> count;
    // The count is checked against the minimum bytes a grid takes: a 4-byte type code plus a frame
    // head.
    if (!ar.CheckCount(count, minimalGridBytes, serializeWhere))
        return false;
    // Instruments write one grid; a file with another count is no job. The
    // record carries the archive's read error, so that the failed load has
    // an error to show, and shows this text.
    if (count != 1)
    {
        RaiseError(ErrorCode::FileIo, MessageId::ArchiveReadFailed,
                   QString::fromLatin1(serializeWhere), RefusalText(FlatnessTextId::NoGrid));
        return false;
    }
    qint32 type = 0;
    ar >> type;
    // CreateGrid is not tried after a failed read of the type code.
    CBOGrid* grid = ar.IsOk() ? CreateGrid(type) : nullptr;
    if (!grid || !grid->Serialize(ar))
    {
        ar.RaiseReadError(serializeWhere);
        return false;
    }
    m_parameters.GetMeasurementParameters().SetGridType(type);
    return true;
}
