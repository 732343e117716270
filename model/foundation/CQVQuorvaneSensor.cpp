/*
 * For a sensor type, answers the names, addresses, ports and averaging steps that type offers,
 * each as a value, a text in the current language, or a list of either. Types 1 and 2 get their
 * lists; any other type gets empty address and step lists and port 0 only. Averaging step i means
 * 2^(i + 3) samples taking averagingTimesMs[i], and the list and text calls build on
 * GetAveragingSamples, GetAveragingTime and IsAveraging. The offered types are built once into
 * file-level state and rebuilt after SetSensorType2Available.
 */
#include "CQVQuorvaneSensor.h"

#include "CITranslator.h"
#include "Undefined.h"

#include <QtGlobal>

#include <array>

namespace
{
// Language text ids.
constexpr int sensorType1TextId = 585;
constexpr int sensorType2TextId = 20737;
constexpr int foreignSensorTypeTextId = 587;
constexpr int defaultAddressTextId = 20738;
constexpr int addressTextId = 2331;            // %1 the address
constexpr int averagingWithTimeTextId = 20739; // %1 the samples, %2 the seconds

// Step i takes 2^(i + 3) samples in this many milliseconds.
constexpr std::array<int, CQVQuorvaneSensor::AVERAGING_COUNT> averagingTimesMs = {
    50, 100, 200, 390, 780, 1560, 3120, 6250, 12500};
// Step 0 takes 2^3 = 8 samples, and step 8 takes 2^11 = 2048.
constexpr int firstSamplesExponent = 3;
// 2^30 is the largest power of two an int holds.
constexpr int largestSamplesExponent = 30;

bool type2Available = true;
// Built on first use; emptied when type 2 is switched.
QList<CQVQuorvaneSensor::ESensorType> sensorTypes;

// The text with %1, %2, ... filled in; a missing text stays as it is.
template <typename... Args> QString FilledText(int textId, const Args&... args)
{
    const QString& text = GetTranslatedString(textId);
    // An empty text, as a missing one is, comes back unfilled.
    return text.isEmpty() ? text : text.arg(args...);
}

// Seconds with two decimals, a trailing 0 dropped once: 0.05, 0.1, 12.5.
QString SecondsText(double milliseconds)
{
    // Worked through: 390 ms gives 0.39, 100 ms gives 0.10 and then 0.1, and 12500 ms gives 12.50
    // and then 12.5.
    QString text = QString::number(milliseconds / 1000.0, 'f', 2);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}
}

bool CQVQuorvaneSensor::IsKnownType(int type)
{
    return type == SensorType1 || type == SensorType2;
}

bool CQVQuorvaneSensor::IsAveraging(int type, int index)
{
    return index >= 0 && index < GetAveragingCount(type);
}

QString CQVQuorvaneSensor::GetSensorTypeText(const int& type)
{
    switch (type)
    {
    case SensorType1:
        return GetTranslatedString(sensorType1TextId);
    case SensorType2:
        return GetTranslatedString(sensorType2TextId);
    default:
        return GetTranslatedString(foreignSensorTypeTextId);
    }
}

QList<CQVQuorvaneSensor::ESensorType> CQVQuorvaneSensor::GetSensorTypes()
{
    if (sensorTypes.isEmpty())
    {
        sensorTypes.append(SensorType1);
        if (type2Available)
            sensorTypes.append(SensorType2);
    }
    return sensorTypes;
}

void CQVQuorvaneSensor::SetSensorType2Available(bool on)
{
    type2Available = on;
    // Clearing makes the next GetSensorTypes call rebuild the list with the new setting.
    sensorTypes.clear();
}

QStringList CQVQuorvaneSensor::GetSensorTypeTexts()
{
    QStringList texts;
    for (const ESensorType type : GetSensorTypes())
        texts.append(GetSensorTypeText(type));
    return texts;
}

int CQVQuorvaneSensor::GetDefaultAddress(int type)
{
    return IsKnownType(type) ? DEFAULT_ADDRESS : 0;
}

void CQVQuorvaneSensor::GetAddressRange(int type, int& low, int& high)
{
    const bool known = IsKnownType(type);
    low = known ? LOWEST_ADDRESS : 0;
    high = known ? HIGHEST_ADDRESS : 0;
}

QList<qint32> CQVQuorvaneSensor::GetAvailableAddresses(int type)
{
    QList<qint32> addresses;
    if (!IsKnownType(type))
    {
        qWarning("CQVQuorvaneSensor::GetAvailableAddresses - unknown sensor type");
        return addresses;
    }
    // The default address comes first for both known types. Type 2 adds 0 to 15, 17 entries in
    // all, while type 1 offers 100 alone.
    addresses.append(DEFAULT_ADDRESS);
    if (type == SensorType2)
    {
        for (int address = LOWEST_ADDRESS; address <= HIGHEST_ADDRESS; ++address)
            addresses.append(address);
    }
    return addresses;
}

QString CQVQuorvaneSensor::GetAddressText(int type, int address)
{
    // This is checked before the type: a foreign type's default address is 0, so its address 0
    // gets the default-address text and any other address gets an empty one.
    if (address == GetDefaultAddress(type))
        return GetTranslatedString(defaultAddressTextId);
    if (!IsKnownType(type))
        return QString(QLatin1String(""));
    return FilledText(addressTextId, address);
}

QStringList CQVQuorvaneSensor::GetAvailableAddressTexts(int type)
{
    QStringList texts;
    for (const qint32 address : GetAvailableAddresses(type))
        texts.append(GetAddressText(type, address));
    return texts;
}

int CQVQuorvaneSensor::GetAveragingCount(int type)
{
    return IsKnownType(type) ? AVERAGING_COUNT : 0;
}

int CQVQuorvaneSensor::GetAveragingSamples(int, int index)
{
    // The accepted index runs from -3 (1 sample) to 27 (2^30); beyond that, the shift would leave
    // the int range.
    if (index < -firstSamplesExponent || index > largestSamplesExponent - firstSamplesExponent)
        return UNDEFINED_INT;
    return 1 << (index + firstSamplesExponent);
}

double CQVQuorvaneSensor::GetAveragingTime(int type, int index)
{
    return IsAveraging(type, index) ? averagingTimesMs[index] : UNDEFINED_DOUBLE;
}

QList<qint32> CQVQuorvaneSensor::GetAvailableAveragings(int type)
{
    QList<qint32> indexes;
    for (int index = 0; index < GetAveragingCount(type); ++index)
        indexes.append(index);
    return indexes;
}

QString CQVQuorvaneSensor::GetAveragingText(int type, int index, bool withTime)
{
    const QString none(QLatin1String(""));
    const int samples = GetAveragingSamples(type, index);
    // Samples are checked before the steps, so for a known type, index 12 without time gives
    // 32768, but with time it gives an empty text.
    if (!IsKnownType(type) || samples == UNDEFINED_INT)
        return none;
    if (!withTime)
        return QString::number(samples);
    // Outside the steps there is no time to show.
    if (!IsAveraging(type, index))
        return none;
    // For index 3, this fills in samples 64 and seconds 0.39.
    return FilledText(averagingWithTimeTextId, QString::number(samples),
                      SecondsText(GetAveragingTime(type, index)));
}

QStringList CQVQuorvaneSensor::GetAveragingTexts(int type, bool withTime)
{
    QStringList texts;
    for (const qint32 index : GetAvailableAveragings(type))
        texts.append(GetAveragingText(type, index, withTime));
    return texts;
}

QString CQVQuorvaneSensor::GetAveragingTimeText(int type, int index, bool withUnit)
{
    if (!IsAveraging(type, index))
        return QString(QLatin1String(""));
    QString text = SecondsText(GetAveragingTime(type, index));
    if (withUnit)
        text += u's';
    return text;
}

int CQVQuorvaneSensor::CheckAveraging(int type, int index)
{
    return IsAveraging(type, index) ? index : DEFAULT_AVERAGING;
}

int CQVQuorvaneSensor::GetAveragingForSamples(int type, int samples)
{
    for (int index = 0; index < GetAveragingCount(type); ++index)
    {
        // For example, 100 samples gives index 4, the first step with 128. More than 2048 samples,
        // or a foreign type with no steps, gives the default 3.
        if (GetAveragingSamples(type, index) >= samples)
            return index;
    }
    return DEFAULT_AVERAGING;
}

int CQVQuorvaneSensor::GetDefaultPort(int type)
{
    switch (type)
    {
    case SensorType1:
        return CQVPort::Port1;
    case SensorType2:
        return CQVPort::Port2;
    default:
        return CQVPort::Port0;
    }
}

QList<CQVPort::EPort> CQVQuorvaneSensor::GetAvailablePorts(int type)
{
    // Port0 heads every list. Type 1 adds 1, 2, 4 and 256 to 271 (20 ports in all), and type 2
    // adds 2, 4 and 5.
    QList<CQVPort::EPort> ports{CQVPort::Port0};
    if (type == SensorType1)
    {
        ports.append({CQVPort::Port1, CQVPort::Port2, CQVPort::Port4});
        for (int port = CQVPort::Port256; port <= CQVPort::Port271; ++port)
            ports.append(static_cast<CQVPort::EPort>(port));
    }
    else if (type == SensorType2)
    {
        ports.append({CQVPort::Port2, CQVPort::Port4, CQVPort::Port5});
    }
    return ports;
}
