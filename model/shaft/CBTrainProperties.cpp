/*
 * Holds train-wide properties: plain fields with setters that signal changes, an embedded
 * dial-gauge set-up and the code that streams them to a file. The deep calls for modified, error
 * and clear state are passed on to the set-up, and the set-up's error is used only when the object
 * has none of its own. Setters that go through SetIfChanged emit signalModified only on a real
 * change, while options 2 and 3 and assignment emit every time. Serialization writes the scalar
 * fields in one fixed order and then the set-up's own frame, so reading must follow exactly that
 * order.
 */
#include "CBTrainProperties.h"

#include "CBArchive.h"
#include "ChangeField.h"
#include "ClassIds.h"

namespace
{
// Selections whose variant decides whether a mode is chosen.
bool IsChosenByVariant(int selection)
{
    // Selection 4 with variant 0 counts as not chosen; selection 4 with variant 1 counts as
    // chosen.
    return selection == 4 || selection == 5;
}
} // namespace

CBTrainProperties::CBTrainProperties(QObject* parent, const char* name)
    : CBObject(parent, name), m_dialGaugeSetup(this)
{
}

int CBTrainProperties::GetClassId()
{
    return ClassId::CBTrainProperties;
}

void CBTrainProperties::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    // Shallow calls leave the set-up's modified state as it is.
    if (deep)
        m_dialGaugeSetup.SetModified(bits, deep);
}

void CBTrainProperties::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (deep)
        m_dialGaugeSetup.ClearModified(deep);
}

void CBTrainProperties::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        m_dialGaugeSetup.ClearError(deep);
}

int CBTrainProperties::GetLastError(bool clear)
{
    // When the object has an error of its own, the set-up's error is neither returned nor cleared,
    // even if clear is set.
    if (const int own = CBObject::GetLastError(clear))
        return own;
    return m_dialGaugeSetup.GetLastError(clear);
}

CBTrainProperties& CBTrainProperties::operator=(const CBTrainProperties& other)
{
    m_modeSelection = other.m_modeSelection;
    m_modeVariant = other.m_modeVariant;
    m_option1 = other.m_option1;
    m_option2 = other.m_option2;
    m_option3 = other.m_option3;
    m_setting1 = other.m_setting1;
    m_setting2 = other.m_setting2;
    // Uses the set-up's assignment from a pointer, the same one that SetDialGaugeSetup uses.
    m_dialGaugeSetup = &other.m_dialGaugeSetup;
    emit signalModified();
    return *this;
}

template <typename T> void CBTrainProperties::SetIfChanged(T& field, T value)
{
    if (ChangeField(field, value))
        emit signalModified();
}

bool CBTrainProperties::GetModeSelection(int* selection, int* variant) const
{
    if (selection)
        *selection = m_modeSelection;
    if (variant)
        *variant = m_modeVariant;
    // Examples: selection 5 with variant 2 gives true, selection 5 with variant 0 gives false,
    // selection 3 gives true and selection 0 gives false. The out parameters are filled whatever
    // the result.
    if (IsChosenByVariant(m_modeSelection))
        return m_modeVariant != 0;
    return m_modeSelection != 0;
}

void CBTrainProperties::SetModeSelection(int selection, int variant)
{
    // Both values must match for nothing to happen; a new variant alone still stores both and
    // signals.
    if (selection == m_modeSelection && variant == m_modeVariant)
        return;
    m_modeSelection = selection;
    m_modeVariant = variant;
    emit signalModified();
}

bool CBTrainProperties::GetOption1() const
{
    return m_option1;
}

void CBTrainProperties::SetOption1(bool on)
{
    SetIfChanged(m_option1, on);
}

bool CBTrainProperties::GetOption2() const
{
    return m_option2;
}

void CBTrainProperties::SetOption2(bool on)
{
    m_option2 = on;
    emit signalModified();
}

bool CBTrainProperties::GetOption3() const
{
    return m_option3;
}

void CBTrainProperties::SetOption3(bool on)
{
    m_option3 = on;
    emit signalModified();
}

int CBTrainProperties::GetSetting1() const
{
    return m_setting1;
}

void CBTrainProperties::SetSetting1(int setting)
{
    SetIfChanged(m_setting1, setting);
}

int CBTrainProperties::GetSetting2() const
{
    return m_setting2;
}

void CBTrainProperties::SetSetting2(int setting)
{
    SetIfChanged(m_setting2, setting);
}

CBDialGaugeSetup* CBTrainProperties::GetDialGaugeSetup()
{
    return &m_dialGaugeSetup;
}

void CBTrainProperties::SetDialGaugeSetup(const CBDialGaugeSetup* other)
{
    m_dialGaugeSetup = other;
}

bool CBTrainProperties::Serialize(CBArchive& ar)
{
    // When BeginObject fails, nothing is streamed and the archive's current state is returned.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
    {
        // The order must match the file: selection, variant, options 1 to 3, then settings 1 and
        // 2.
        ar >> m_modeSelection >> m_modeVariant >> m_option1 >> m_option2 >> m_option3 >>
            m_setting1 >> m_setting2;
    }
    else
    {
        ar << m_modeSelection << m_modeVariant << m_option1 << m_option2 << m_option3
           << m_setting1 << m_setting2;
    }
    // The set-up lies between the settings in the object but comes last in the file.
    m_dialGaugeSetup.Serialize(ar);
    // Closes the frame after the set-up's nested frame, so the set-up stays inside this object's
    // frame.
    EndObject(ar, GetClassId());
    return ar.IsOk();
}
