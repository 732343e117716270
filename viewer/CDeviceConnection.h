#pragma once

#include <atomic>

// The device link the rest of the viewer uses. The device type is 0 until
// an Open succeeds, then the type of the device opened, and 0 again after a
// failed Open. The connection is used from several threads; the reader's USB
// mutex serialises the device's use.
class CDeviceConnection
{
public:
    virtual ~CDeviceConnection() = default;
    // Opens the device; log says whether progress and advice are logged.
    virtual bool Open(bool log) = 0;
    virtual bool IsOpen() = 0;
    virtual bool Close() = 0;
    // The bytes written; 0 when nothing was.
    virtual int Write(const unsigned char* buffer, int length) = 0;
    // The bytes read; 0 for none, -1 without a live device.
    virtual int Read(unsigned char* buffer, int length) = 0;

    int GetDeviceType() const { return m_deviceType.load(); }

protected:
    void SetDeviceType(int deviceType) { m_deviceType.store(deviceType); }

private:
    std::atomic<int> m_deviceType{0};
};
