#pragma once

#include <QBuffer>
#include <QByteArray>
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
