/*
 * Keeps the five display settings of a bore job's results as plain ints and turns their values
 * into translated names. Text ids sit in per-setting tables indexed by value; TextIdOf
 * bounds-checks a value against its table, and NameOf falls back to one fixed text for anything
 * outside it. Setters signal only on a real change, while Init and Assign signal in any case. The
 * offered value lists are function-local statics built on first use, and the name lists follow
 * them in the same order.
 */
#include "CBHResultType.h"

#include "BoreSettings.h"
#include "CBArchive.h"
#include "CBBusinessSettingsModel.h"
#include "CITranslator.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ValueNames.h"

#include <span>

namespace
{
// Text ids of the names, indexed by value.
constexpr int typeTexts[] = {10084, 10085, 10086};
constexpr int typeDescriptionTexts[] = {10087, 10088, 10089};
constexpr int optimizingTexts[] = {10090, 10091};
constexpr int linePresetTexts[] = {10171, 10172};
constexpr int viewTypeTexts[] = {10173, 10174, 10897};
constexpr int referenceLineTexts[] = {10942, 10943};

// Every value outside its table shows this, whichever setting it belongs to.
constexpr char undefinedName[] = "Undefined reference line";

// Null for a negative value or one at or past the table's size; with the three type texts, value 2
// gives the third id and value 3 gives null.
const int* TextIdOf(std::span<const int> textIds, int value)
{
    return value >= 0 && value < static_cast<int>(textIds.size()) ? &textIds[value] : nullptr;
}

// The span is built from the whole array, so each table's own size bounds the lookup without a
// separate count.
QString NameOf(std::span<const int> textIds, int value)
{
    const int* textId = TextIdOf(textIds, value);
    return textId ? GetTranslatedString(*textId) : QString::fromLatin1(undefinedName);
}

} // namespace

CBHResultType::CBHResultType(QObject* parent, const char* name) : CBObject(parent, name)
{
    Init();
}

// Delegating runs Init first, with its signal, so a given source brings a second signal from
// Assign.
CBHResultType::CBHResultType(const CBHResultType* source, QObject* parent, const char* name)
    : CBHResultType(parent, name)
{
    if (source)
        Assign(*source);
}

void CBHResultType::Init()
{
    m_type = TypeMeasuredMinusPresets;
    m_optimizing = OptimizingOn;
    m_linePreset = LinePresetOn;
    m_viewType = ViewPositions;
    m_referenceLine = ReferenceLaser;
    emit signalModified();
}

int CBHResultType::GetClassId()
{
    return ClassId::CBHResultType;
}

bool CBHResultType::Serialize(CBArchive& ar)
{
    // When the object frame cannot be begun, nothing is read or written and the archive's state is
    // the answer.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
    {
        // Read into a local so that only the two known reference lines reach the member; a stored
        // 5, say, becomes ReferenceLaser, while the other four settings are kept as stored.
        qint32 referenceLine = 0;
        ar >> m_type >> m_optimizing >> m_linePreset >> m_viewType >> referenceLine;
        m_referenceLine =
            referenceLine == ReferenceRotatingLaser ? ReferenceRotatingLaser : ReferenceLaser;
    }
    else
    {
        // Written in the same order as read, since that order is the file layout.
        ar << m_type << m_optimizing << m_linePreset << m_viewType << m_referenceLine;
    }
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

void CBHResultType::Assign(const CBHResultType& other)
{
    m_type = other.m_type;
    m_optimizing = other.m_optimizing;
    m_linePreset = other.m_linePreset;
    m_viewType = other.m_viewType;
    m_referenceLine = other.m_referenceLine;
    emit signalModified();
}

// The signal follows only when ChangeField reports that the field differed, so setting the same
// value again stays silent.
void CBHResultType::SetIfChanged(int& field, int value)
{
    if (ChangeField(field, value))
        emit signalModified();
}

int CBHResultType::GetType() const
{
    return m_type;
}

int CBHResultType::GetOptimizing() const
{
    return m_optimizing;
}

int CBHResultType::GetLinePreset() const
{
    return m_linePreset;
}

int CBHResultType::GetViewType() const
{
    return m_viewType;
}

int CBHResultType::GetReferenceLine() const
{
    return m_referenceLine;
}

void CBHResultType::SetType(int type)
{
    SetIfChanged(m_type, type);
}

void CBHResultType::SetOptimizing(int optimizing)
{
    SetIfChanged(m_optimizing, optimizing);
}

void CBHResultType::SetLinePreset(int linePreset)
{
    SetIfChanged(m_linePreset, linePreset);
}

void CBHResultType::SetViewType(int viewType)
{
    SetIfChanged(m_viewType, viewType);
}

void CBHResultType::SetReferenceLine(int referenceLine)
{
    SetIfChanged(m_referenceLine, referenceLine);
}

QString CBHResultType::GetTypeName() const
{
    return GetTypeName(m_type);
}

QString CBHResultType::GetTypeDescription() const
{
    // Unlike the names, a type outside the table gives a null string here rather than the fixed
    // fallback text.
    const int* textId = TextIdOf(typeDescriptionTexts, m_type);
    return textId ? GetTranslatedString(*textId) : QString();
}

QString CBHResultType::GetTypeName(int type)
{
    return NameOf(typeTexts, type);
}

QString CBHResultType::GetOptimizingName(int optimizing)
{
    return NameOf(optimizingTexts, optimizing);
}

QString CBHResultType::GetLinePresetName(int linePreset)
{
    return NameOf(linePresetTexts, linePreset);
}

QString CBHResultType::GetViewTypeName(int viewType)
{
    return NameOf(viewTypeTexts, viewType);
}

QString CBHResultType::GetReferenceLineName(int referenceLine)
{
    return NameOf(referenceLineTexts, referenceLine);
}

const QList<int>& CBHResultType::GetTypeList()
{
    static const QList<int> list{TypeMeasured, TypePresets, TypeMeasuredMinusPresets};
    return list;
}

const QList<int>& CBHResultType::GetOptimizingList()
{
    static const QList<int> list{OptimizingOff, OptimizingOn};
    return list;
}

const QList<int>& CBHResultType::GetLinePresetList()
{
    static const QList<int> list{LinePresetOff, LinePresetOn};
    return list;
}

const QList<int>& CBHResultType::GetViewTypeList()
{
    // The lambda runs once, under the static's thread-safe initialisation, so the business setting
    // is read only on the first call.
    static const QList<int> list = []
    {
        QList<int> values{ViewPositions, ViewNeighbourOffsets};
        if (QueryBoreBool(CBBusinessSettingsModel::BoreAlternativeDefaults))
            values.append(ViewAngles);
        return values;
    }();
    return list;
}

const QList<int>& CBHResultType::GetReferenceLineList()
{
    static const QList<int> list{ReferenceLaser, ReferenceRotatingLaser};
    return list;
}

QStringList CBHResultType::GetTypeNames()
{
    return NamesOf(GetTypeList(), &CBHResultType::GetTypeName);
}

QStringList CBHResultType::GetOptimizingNames()
{
    return NamesOf(GetOptimizingList(), &CBHResultType::GetOptimizingName);
}

QStringList CBHResultType::GetLinePresetNames()
{
    return NamesOf(GetLinePresetList(), &CBHResultType::GetLinePresetName);
}

QStringList CBHResultType::GetViewTypeNames()
{
    return NamesOf(GetViewTypeList(), &CBHResultType::GetViewTypeName);
}

QStringList CBHResultType::GetReferenceLineNames()
{
    return NamesOf(GetReferenceLineList(), &CBHResultType::GetReferenceLineName);
}
