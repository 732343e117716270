#pragma once

#include "CBArchive.h"
#include "CBObject.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as an open read-only device, with Qt's messages silenced
// (a corrupt file may warn on every run).
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_bytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                          static_cast<qsizetype>(size)))
    {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }

    // A fresh device at the start of the bytes.
    QBuffer* Open()
    {
        m_buffer.close();
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        return &m_buffer;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
};

// A device module's settings layer (its limits and options) in metric
// units, without user or device.
template <typename Layer> class FuzzSettings : public Layer
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
};

// Loads root from device as Load does: the header, then the archive. True
// when both read.
inline bool LoadAs(CBObject& root, QIODevice* device)
{
    if (!root.CheckHeader(device, true))
        return false;
    CBArchive archive(device, CBArchive::Reading);
    return root.Serialize(archive);
}
