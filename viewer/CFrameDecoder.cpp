#include "CFrameDecoder.h"

#include "CLogger.h"
#include "DeviceTypes.h"
#include "FrameFormat.h"
#include "IFrameObserver.h"
#include "IVistrelApplication.h"
#include "VistrelStrings.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::uint32_t OutputPixel(unsigned red, unsigned green, unsigned blue)
{
    // Blue, green, red and 1 in memory order.
    return blue | (green << 8) | (red << 16) | (std::uint32_t(FrameFormat::alpha) << 24);
}

void StorePixel(unsigned char* out, std::uint32_t pixel)
{
    out[0] = static_cast<unsigned char>(pixel);
    out[1] = static_cast<unsigned char>(pixel >> 8);
    out[2] = static_cast<unsigned char>(pixel >> 16);
    out[3] = static_cast<unsigned char>(pixel >> 24);
}
} // namespace

CFrameDecoder::CFrameDecoder()
    : m_screenBytes(ScreenByteCount(DeviceNone)), m_frame(FrameFormat::frameBytes)
{
    m_pixels.fill(OutputPixel(0, 0, 0));
    // Black with its fourth byte 1 where no screen has been drawn yet.
    for (std::size_t at = 0; at < m_frame.size(); at += FrameFormat::bytesPerPixel)
        StorePixel(m_frame.data() + at, OutputPixel(0, 0, 0));
}

CFrameDecoder::~CFrameDecoder() = default;

int CFrameDecoder::GetPaletteSize() const
{
    return StreamRecord::paletteEntries;
}

void CFrameDecoder::Append(const unsigned char* bytes, std::size_t n)
{
    if (!bytes || n == 0)
        return;
    m_input.Append(bytes, n);
    Parse();
}

void CFrameDecoder::Consume(std::size_t n)
{
    m_input.Consume(n);
}

void CFrameDecoder::ClearInput()
{
    m_input.Clear();
}

std::size_t CFrameDecoder::InputCount() const
{
    return m_input.Count();
}

const unsigned char* CFrameDecoder::InputData() const
{
    return m_input.Data();
}

void CFrameDecoder::SetScreenSize(int deviceType)
{
    if (deviceType < DeviceNone || deviceType > DeviceCaldrix)
        return;
    m_deviceType = deviceType;
    if (deviceType != DeviceNone)
        m_screenBytes = ScreenByteCount(deviceType);
}

int CFrameDecoder::GetScreenByteCount() const
{
    return m_screenBytes;
}

void CFrameDecoder::ResetVersionCheck()
{
    m_versionHandled = false;
}

void CFrameDecoder::SetPalette(const unsigned char* bytes)
{
    std::memcpy(m_palette.data(), bytes, m_palette.size());
    for (int i = 0; i < StreamRecord::paletteEntries; ++i)
        m_pixels[i] = OutputPixel(m_palette[3 * i], m_palette[3 * i + 1], m_palette[3 * i + 2]);
}

const std::array<std::uint8_t, StreamRecord::paletteBytes>& CFrameDecoder::GetPalette() const
{
    return m_palette;
}

void CFrameDecoder::SetVersion(double value)
{
    // Judged whenever the check was reset, also when the value is the one
    // stored: a new device with the same firmware needs its frame requests
    // set as much as the first.
    if (m_versionHandled)
        return;
    m_version = value;
    if (!(value >= 1))
        CLogger::Log(LoadVistrelString(VistrelString::FirmwareTooOld), true);
    else if (value > 2)
        CLogger::Log(LoadVistrelString(VistrelString::FirmwareTooNew), true);
    GetVistrelApplication()->SetNeedsFrameRequests(value >= 2);
    m_versionHandled = true;
}

double CFrameDecoder::GetVersion() const
{
    return m_version;
}

void CFrameDecoder::AddObserver(IFrameObserver* observer)
{
    std::lock_guard guard(m_observerLock);
    m_observers.push_back(observer);
}

void CFrameDecoder::RemoveObserver(IFrameObserver* observer)
{
    std::lock_guard guard(m_observerLock);
    const auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found == m_observers.end())
        return;
    // While a notification walks the list, the entry is only emptied; the
    // walk drops it.
    if (m_notifying)
        *found = nullptr;
    else
        m_observers.erase(found);
}

template <typename Call> void CFrameDecoder::Notify(const Call& call)
{
    // The lock is held for the calls, so that an observer removed on another
    // thread is never called after its removal returned.
    std::lock_guard guard(m_observerLock);
    ++m_notifying;
    for (std::size_t i = 0; i < m_observers.size(); ++i)
    {
        if (IFrameObserver* observer = m_observers[i])
            call(observer);
    }
    if (--m_notifying == 0)
        std::erase(m_observers, nullptr);
}

void CFrameDecoder::NotifyFrame(const unsigned char* pixels, std::size_t size)
{
    Notify([&](IFrameObserver* observer) { observer->OnFrame(pixels, size); });
}

void CFrameDecoder::NotifyLed(int index, int state)
{
    Notify([&](IFrameObserver* observer) { observer->OnLed(index, state); });
}

void CFrameDecoder::NotifyKey(int code, int state)
{
    Notify([&](IFrameObserver* observer) { observer->OnKey(code, state); });
}

void CFrameDecoder::ShowScreen(const unsigned char* screen)
{
    if (m_deviceType == DeviceCaldrix)
        ConvertRgb565(screen);
    else
        ConvertIndexed(screen);
    NotifyFrame(m_frame.data(), m_frame.size());
}

void CFrameDecoder::ConvertIndexed(const unsigned char* screen)
{
    unsigned char* out = m_frame.data();
    for (int i = 0; i < m_screenBytes; ++i)
        StorePixel(out + 4 * std::size_t(i), m_pixels[screen[i]]);
}

void CFrameDecoder::ConvertRgb565(const unsigned char* screen)
{
    // The device's 240 x 320 image, turned 90 degrees clockwise into a
    // 320 x 240 picture: device pixel p goes to row p mod 240, column
    // 319 - p div 240.
    constexpr int deviceWidth = 240;
    constexpr int outputWidth = 320;
    const int pixels = std::min(m_screenBytes / 2, deviceWidth * outputWidth);
    unsigned char* out = m_frame.data();
    for (int p = 0; p < pixels; ++p)
    {
        const unsigned v = screen[2 * p] | (unsigned(screen[2 * p + 1]) << 8);
        const unsigned red = ((v >> 11) & 31) * 255 / 31;
        const unsigned green = ((v >> 5) & 63) * 255 / 63;
        const unsigned blue = (v & 31) * 255 / 31;
        const int row = p % deviceWidth;
        const int column = outputWidth - 1 - p / deviceWidth;
        StorePixel(out + 4 * (std::size_t(row) * outputWidth + column), OutputPixel(red, green, blue));
    }
}
