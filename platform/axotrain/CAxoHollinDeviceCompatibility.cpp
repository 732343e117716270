/*
 * Keeps the instrument's own settings of a bore / centerline job as plain members. Each member has
 * a setter that stores the value as given and a getter that returns it. Nothing here checks ranges
 * or ties one member to another. Dump writes every member once, in the order the accessors appear,
 * sending integers, numbers and flags each through its own dump call.
 */
#include "CAxoHollinDeviceCompatibility.h"

#include "CAxoDump.h"

void CAxoHollinDeviceCompatibility::SetVisibleDistances(int visibleDistances)
{
    m_visibleDistances = visibleDistances;
}

int CAxoHollinDeviceCompatibility::GetVisibleDistances() const
{
    return m_visibleDistances;
}

void CAxoHollinDeviceCompatibility::SetViewType(int viewType)
{
    m_viewType = viewType;
}

int CAxoHollinDeviceCompatibility::GetViewType() const
{
    return m_viewType;
}

void CAxoHollinDeviceCompatibility::SetOptionA(bool on)
{
    m_optionA = on;
}

bool CAxoHollinDeviceCompatibility::GetOptionA() const
{
    return m_optionA;
}

void CAxoHollinDeviceCompatibility::SetOptionB(bool on)
{
    m_optionB = on;
}

bool CAxoHollinDeviceCompatibility::GetOptionB() const
{
    return m_optionB;
}

void CAxoHollinDeviceCompatibility::SetScaling(int scaling)
{
    m_scaling = scaling;
}

int CAxoHollinDeviceCompatibility::GetScaling() const
{
    return m_scaling;
}

// Stored as a plain float, with no base flag and no unit conversion; the same holds for the second
// scale.
void CAxoHollinDeviceCompatibility::SetFirstScale(float scale)
{
    m_firstScale = scale;
}

float CAxoHollinDeviceCompatibility::GetFirstScale() const
{
    return m_firstScale;
}

void CAxoHollinDeviceCompatibility::SetSecondScale(float scale)
{
    m_secondScale = scale;
}

float CAxoHollinDeviceCompatibility::GetSecondScale() const
{
    return m_secondScale;
}

// The whole int is stored and no single bit is read or changed here. A caller that changes one bit
// must start from GetOptionI so that it keeps the others.
void CAxoHollinDeviceCompatibility::SetOptionI(int bits)
{
    m_optionI = bits;
}

int CAxoHollinDeviceCompatibility::GetOptionI() const
{
    return m_optionI;
}

// Stored whole, like option I: changing one flag means starting from GetOptionJ.
void CAxoHollinDeviceCompatibility::SetOptionJ(int flags)
{
    m_optionJ = flags;
}

int CAxoHollinDeviceCompatibility::GetOptionJ() const
{
    return m_optionJ;
}

void CAxoHollinDeviceCompatibility::SetOptionD(int option)
{
    m_optionD = option;
}

int CAxoHollinDeviceCompatibility::GetOptionD() const
{
    return m_optionD;
}

void CAxoHollinDeviceCompatibility::SetOptionC(int option)
{
    m_optionC = option;
}

int CAxoHollinDeviceCompatibility::GetOptionC() const
{
    return m_optionC;
}

// The index is stored as given; nothing here looks up what it selects or checks it against a
// range.
void CAxoHollinDeviceCompatibility::SetFirstAveraging(int index)
{
    m_firstAveraging = index;
}

int CAxoHollinDeviceCompatibility::GetFirstAveraging() const
{
    return m_firstAveraging;
}

// Stored as given and independent of the first averaging index.
void CAxoHollinDeviceCompatibility::SetSecondAveraging(int index)
{
    m_secondAveraging = index;
}

int CAxoHollinDeviceCompatibility::GetSecondAveraging() const
{
    return m_secondAveraging;
}

void CAxoHollinDeviceCompatibility::SetOptionE(int option)
{
    m_optionE = option;
}

int CAxoHollinDeviceCompatibility::GetOptionE() const
{
    return m_optionE;
}

void CAxoHollinDeviceCompatibility::SetOptionF(int option)
{
    m_optionF = option;
}

int CAxoHollinDeviceCompatibility::GetOptionF() const
{
    return m_optionF;
}

void CAxoHollinDeviceCompatibility::SetOptionG(bool on)
{
    m_optionG = on;
}

bool CAxoHollinDeviceCompatibility::GetOptionG() const
{
    return m_optionG;
}

void CAxoHollinDeviceCompatibility::SetOptionH(bool on)
{
    m_optionH = on;
}

bool CAxoHollinDeviceCompatibility::GetOptionH() const
{
    return m_optionH;
}

void CAxoHollinDeviceCompatibility::SetLowResolution(bool low)
{
    m_lowResolution = low;
}

bool CAxoHollinDeviceCompatibility::IsLowResolution() const
{
    return m_lowResolution;
}

// Any int is kept; no version is compared or checked here.
void CAxoHollinDeviceCompatibility::SetVersion(int version)
{
    m_version = version;
}

int CAxoHollinDeviceCompatibility::GetVersion() const
{
    return m_version;
}

void CAxoHollinDeviceCompatibility::Dump(CAxoDump& dump) const
{
    // Each entry is named after its member without the prefix.
    dump.Integer(L"visibleDistances", m_visibleDistances);
    dump.Integer(L"viewType", m_viewType);
    dump.Flag(L"optionA", m_optionA);
    dump.Flag(L"optionB", m_optionB);
    dump.Integer(L"scaling", m_scaling);
    // The scales go through Number, so they appear as floats, while the options before and after
    // them appear as integers or flags.
    dump.Number(L"firstScale", m_firstScale);
    dump.Number(L"secondScale", m_secondScale);
    dump.Integer(L"optionI", m_optionI);
    dump.Integer(L"optionJ", m_optionJ);
    dump.Integer(L"optionD", m_optionD);
    dump.Integer(L"optionC", m_optionC);
    dump.Integer(L"firstAveraging", m_firstAveraging);
    dump.Integer(L"secondAveraging", m_secondAveraging);
    dump.Integer(L"optionE", m_optionE);
    dump.Integer(L"optionF", m_optionF);
    dump.Flag(L"optionG", m_optionG);
    dump.Flag(L"optionH", m_optionH);
    dump.Flag(L"lowResolution", m_lowResolution);
    dump.Integer(L"version", m_version);
}
