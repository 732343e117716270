/*
 * Stands in for the libusb 0.1 C interface with a process-wide table of simulated devices, guarded
 * by one mutex. The TestUsb functions configure devices, read holds and unplugs, and read back the
 * call log and written packets. Each extern "C" entry point finds its device through the handle,
 * answers from that device's settings and logs the call with its result. usb_find_devices rebuilds
 * the bus and device lists from the present devices, and usb_open turns a listed node into a heap
 * handle. Writes to requested firmware queue generated transfers, streaming firmware generates one
 * when a read finds nothing pending, and each read drains the queue. A numbered read can be parked
 * until the test releases it, through a condition-variable handshake.
 */
#include "TestUsb.h"

#include "RecordGenerator.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <usb.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <thread>

// Given a body here although libusb 0.1 leaves it opaque. A handle carries only the index of its
// device in the library's device table, and it lives until usb_close or Reset deletes it.
struct usb_dev_handle
{
    int device;
};

namespace
{
// Runtime state of one device, kept next to its configuration, which does not change once the
// device is added.
struct DeviceState
{
    TestUsb::Device config;
    // Cleared by Unplug or by reaching unplugAfterReads. While absent, every handle call fails
    // with -ENODEV, and the next usb_find_devices leaves the device out.
    bool present = true;
    // Counts reads answered while the device was present, and is compared with unplugAfterReads.
    int reads = 0;
    // Requested firmware pre-increments this, so its first frame is transfer 1. Streaming firmware
    // post-increments it, so its stream starts at 0.
    int transfer = 0; // the next transfer of a streaming firmware
    // The handle that holds the interface; usb_release_interface or usb_close of that handle frees
    // it.
    usb_dev_handle* claimedBy = nullptr;
    // Bytes generated but not yet read, taken from the front in read-sized pieces.
    std::deque<std::uint8_t> pending;
};

// All shared state, touched only with `lock` held; a paced read releases the lock only while it
// sleeps.
struct Library
{
    std::mutex lock;
    // Carries the read-hold handshake both ways: a read announcing that it is parked, and
    // ReleaseRead letting it go.
    std::condition_variable held;
    std::vector<DeviceState> devices;
    // Lists rather than vectors, so the bus and device pointers linked into each other and
    // returned to callers stay put while RebuildBusses appends; the next rebuild or Reset
    // invalidates them.
    std::list<usb_bus> busses;
    std::list<struct usb_device> nodes;
    // Every handle usb_open returned that is not yet closed; a handle is looked up here before it
    // is dereferenced.
    std::set<usb_dev_handle*> handles;
    std::vector<std::string> calls;
    std::vector<std::string> writes;
    // Read numbers still to park; ReleaseRead removes a number once its read has been released.
    std::set<int> holds;
    // Counts every usb_interrupt_read, whether its device is present or not; the first read is
    // number 1.
    int reads = 0;
    // Number of the read currently parked, or 0 when none is; read numbers start at 1, so 0 never
    // names a real read.
    int heldRead = 0;
};

// A function-local static, built on first use by whichever entry point runs first, usb_init
// included.
Library& State()
{
    static Library library;
    return library;
}

// Zero-padded lowercase hex of the given width: Hex(0x81, 2) gives "81" and Hex(5, 4) gives
// "0005".
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// Callers hold the lock.
void Record(Library& library, const std::string& call)
{
    library.calls.push_back(call);
}

// Logs the call as "name = result" and passes the result through, so each entry point can end with
// return Result(...).
int Result(Library& library, const std::string& call, int result)
{
    Record(library, call + " = " + std::to_string(result));
    return result;
}

// The device of a handle when it is still on the bus.
DeviceState* Present(Library& library, usb_dev_handle* handle)
{
    // Membership is checked before handle->device is read, so a closed or foreign pointer yields
    // nullptr without being dereferenced.
    if (!handle || !library.handles.count(handle))
        return nullptr;
    DeviceState& device = library.devices[handle->device];
    return device.present ? &device : nullptr;
}

void Queue(DeviceState& device, const RecordGenerator::Bytes& bytes)
{
    device.pending.insert(device.pending.end(), bytes.begin(), bytes.end());
}

// Builds the libusb 0.1 view of the present devices. There is one usb_bus per distinct bus number,
// in the order the devices were added, and each bus has a doubly linked chain of usb_device nodes.
void RebuildBusses(Library& library)
{
    library.busses.clear();
    library.nodes.clear();
    for (std::size_t index = 0; index < library.devices.size(); ++index)
    {
        const DeviceState& device = library.devices[index];
        if (!device.present)
            continue;
        auto bus = library.busses.begin();
        while (bus != library.busses.end() && bus->location != unsigned(device.config.bus))
            ++bus;
        if (bus == library.busses.end())
        {
            usb_bus added{};
            added.location = device.config.bus;
            // The directory name is the bus number padded to three digits, so bus 2 gives "002".
            std::snprintf(added.dirname, sizeof added.dirname, "%03d", device.config.bus);
            library.busses.push_back(added);
            bus = std::prev(library.busses.end());
        }
        struct usb_device node {};
        node.bus = &*bus;
        node.descriptor.idVendor = device.config.vendor;
        node.descriptor.idProduct = device.config.product;
        // devnum holds the index into library.devices, not a running count, and usb_open uses it
        // to find the device state. The filename is that index plus one, so device 0 is named
        // "001".
        node.devnum = static_cast<std::uint8_t>(index);
        std::snprintf(node.filename, sizeof node.filename, "%03zu", index + 1);
        library.nodes.push_back(node);
        struct usb_device* added = &library.nodes.back();
        // Walks to the end of the bus's chain, setting prev to each node passed, so it ends on the
        // last one. The new node's next stays null from its value-initialisation.
        struct usb_device** tail = &bus->devices;
        while (*tail)
        {
            added->prev = *tail;
            tail = &(*tail)->next;
        }
        *tail = added;
    }
    // The buses are linked only after all of them are appended, once the list holds its final
    // members.
    usb_bus* previous = nullptr;
    for (usb_bus& bus : library.busses)
    {
        bus.prev = previous;
        if (previous)
            previous->next = &bus;
        previous = &bus;
    }
}

// Unknown or missing names fall back to silent firmware.
TestUsb::Firmware FirmwareNamed(const QString& name)
{
    if (name == "streaming")
        return TestUsb::Firmware::Streaming;
    if (name == "requested")
        return TestUsb::Firmware::Requested;
    return TestUsb::Firmware::Silent;
}

// Strings are parsed with base 0, so "0x4100" reads as hex and "2" as decimal. An unparsable
// string, or a missing or non-numeric value, gives the fallback.
int Number(const QJsonValue& value, int fallback)
{
    if (value.isString())
    {
        bool ok = false;
        const int number = value.toString().toInt(&ok, 0);
        return ok ? number : fallback;
    }
    return value.toInt(fallback);
}

// Appends a written packet to the record file of the environment, if any.
void RecordToFile(const std::string& packet)
{
    // The path is read once, at the first write. Each packet opens, appends and closes the file,
    // so an outside reader sees it at once. Because callers hold the lock, the order in the file
    // matches Writes. A failed open drops the packet from the file only.
    static const char* path = std::getenv("VISTREL_TESTUSB_RECORD");
    if (!path || !*path)
        return;
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(packet.data(), static_cast<qint64>(packet.size()));
}

// Runs from usb_init before that function takes the lock, since LoadConfig locks through Reset and
// AddDevice and std::mutex is not recursive. An unreadable file or bad JSON leaves the state as it
// was.
void LoadConfigFromEnvironment()
{
    const char* path = std::getenv("VISTREL_TESTUSB_CONFIG");
    if (!path || !*path)
        return;
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::ReadOnly))
        TestUsb::LoadConfig(file.readAll().toStdString());
}
} // namespace

namespace TestUsb
{
// Frees every open handle. Devices, logs, holds and the read counter all restart, so the next read
// is number 1.
void Reset()
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    for (usb_dev_handle* handle : library.handles)
        delete handle;
    library.handles.clear();
    library.devices.clear();
    library.busses.clear();
    library.nodes.clear();
    library.calls.clear();
    library.writes.clear();
    library.holds.clear();
    library.reads = 0;
    library.heldRead = 0;
}

// The returned index is also the devnum the device gets at enumeration, and the number Unplug
// expects.
int AddDevice(const Device& device)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    DeviceState state;
    state.config = device;
    library.devices.push_back(std::move(state));
    return static_cast<int>(library.devices.size()) - 1;
}

// Every entry becomes a Device before Reset runs, so only a parse error or a non-object root keeps
// the old state. Any readable document replaces it, and a missing "devices" array leaves no
// devices.
bool LoadConfig(const std::string& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    std::vector<Device> devices;
    for (const QJsonValue& entry : document.object().value("devices").toArray())
    {
        // An entry that is not an object becomes an empty object, and so a device with every
        // default.
        const QJsonObject object = entry.toObject();
        Device device;
        device.bus = Number(object.value("bus"), device.bus);
        device.vendor = static_cast<std::uint16_t>(Number(object.value("vendor"), device.vendor));
        device.product = static_cast<std::uint16_t>(Number(object.value("product"), device.product));
        device.refuseOpen = object.value("refuseOpen").toBool();
        device.refuseClaim = object.value("refuseClaim").toBool();
        device.refuseAltSetting = object.value("refuseAltSetting").toBool();
        device.refuseDescriptor = object.value("refuseDescriptor").toBool();
        device.unplugAfterReads = Number(object.value("unplugAfterReads"), -1);
        device.firmware = FirmwareNamed(object.value("firmware").toString());
        device.screenType = Number(object.value("screenType"), device.screenType);
        // A missing or non-string version falls back to "2.00".
        device.version = object.value("version").toString("2.00").toStdString();
        device.pacedMs = Number(object.value("pacedMs"), 0);
        devices.push_back(device);
    }
    Reset();
    for (const Device& device : devices)
        AddDevice(device);
    // holdReads entries that are not numbers become 0, which never matches a read number.
    for (const QJsonValue& read : document.object().value("holdReads").toArray())
        HoldRead(read.toInt());
    return true;
}

void HoldRead(int readNumber)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    library.holds.insert(readNumber);
}

// Blocks until a read parks; it waits forever if no held read comes.
int WaitForHeldRead()
{
    Library& library = State();
    std::unique_lock guard(library.lock);
    library.held.wait(guard, [&] { return library.heldRead != 0; });
    return library.heldRead;
}

// Erases the hold and clears heldRead, which is what the parked read is waiting for. With no read
// parked, it only erases 0.
void ReleaseRead()
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    library.holds.erase(library.heldRead);
    library.heldRead = 0;
    library.held.notify_all();
}

// at() throws for a number that was never added. Enumeration keeps listing the device until the
// next usb_find_devices, but every handle call fails with -ENODEV at once.
void Unplug(int device)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    library.devices.at(device).present = false;
}

std::vector<std::string> Calls()
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    return library.calls;
}

std::vector<std::string> Writes()
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    return library.writes;
}

std::string Commands()
{
    std::string commands;
    for (const std::string& packet : Writes())
        commands += packet.size() == 19 ? packet[12] : '?';
    return commands;
}

int Reads()
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    return library.reads;
}

int OpenHandles()
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    return static_cast<int>(library.handles.size());
}
} // namespace TestUsb

extern "C" {

// The configuration loads first and outside the lock; LoadConfig's Reset clears the log, so
// "usb_init" is its first entry.
void usb_init(void)
{
    LoadConfigFromEnvironment();
    Library& library = State();
    std::lock_guard guard(library.lock);
    Record(library, "usb_init");
}

void usb_set_debug(int level)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    Record(library, "usb_set_debug " + std::to_string(level));
}

// Only logged; buses appear through usb_find_devices.
int usb_find_busses(void)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    Record(library, "usb_find_busses");
    return 0;
}

int usb_find_devices(void)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    Record(library, "usb_find_devices");
    // Re-enumeration drops unplugged devices and invalidates every bus and device pointer returned
    // earlier.
    RebuildBusses(library);
    return 0;
}

struct usb_bus* usb_get_busses(void)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    Record(library, "usb_get_busses");
    // Returns the head of the bus chain, or null when no present device was found.
    return library.busses.empty() ? nullptr : &library.busses.front();
}

usb_dev_handle* usb_open(struct usb_device* node)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    // at() throws if the node's devnum names no device. An absent device returns null without the
    // " = none" mark, which only refuseOpen adds.
    const DeviceState& device = library.devices.at(node->devnum);
    Record(library, "usb_open " + Hex(device.config.vendor, 4) + ":" + Hex(device.config.product, 4)
                        + " bus " + std::to_string(device.config.bus)
                        + (device.config.refuseOpen ? " = none" : ""));
    if (device.config.refuseOpen || !device.present)
        return nullptr;
    // Each open makes a new heap handle, so one device can be open through several handles, and
    // OpenHandles counts them all.
    auto* handle = new usb_dev_handle{node->devnum};
    library.handles.insert(handle);
    return handle;
}

int usb_close(usb_dev_handle* handle)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    Record(library, "usb_close");
    // An unknown handle is logged but neither touched nor freed. A known handle drops its claim,
    // so another handle can claim the device, even when the device is no longer present.
    if (!library.handles.erase(handle))
        return -EINVAL;
    DeviceState& device = library.devices[handle->device];
    if (device.claimedBy == handle)
        device.claimedBy = nullptr;
    delete handle;
    return 0;
}

int usb_set_configuration(usb_dev_handle* handle, int configuration)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    const int result = Present(library, handle) ? 0 : -ENODEV;
    return Result(library, "usb_set_configuration " + std::to_string(configuration), result);
}

int usb_claim_interface(usb_dev_handle* handle, int interface)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    DeviceState* device = Present(library, handle);
    int result = -ENODEV;
    if (device)
    {
        // Claiming again through the handle that already holds the interface succeeds. Another
        // handle gets -EBUSY, and so does any handle when refuseClaim is set.
        const bool taken = device->claimedBy && device->claimedBy != handle;
        result = device->config.refuseClaim || taken ? -EBUSY : 0;
    }
    if (result == 0)
        device->claimedBy = handle;
    return Result(library, "usb_claim_interface " + std::to_string(interface), result);
}

int usb_release_interface(usb_dev_handle* handle, int interface)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    // Presence is not required, so an unplugged device's handle can still release its claim; any
    // handle not holding the claim gets -EINVAL.
    const bool claimed = library.handles.count(handle)
        && library.devices[handle->device].claimedBy == handle;
    if (claimed)
        library.devices[handle->device].claimedBy = nullptr;
    const int result = claimed ? 0 : -EINVAL;
    return Result(library, "usb_release_interface " + std::to_string(interface), result);
}

int usb_set_altinterface(usb_dev_handle* handle, int alternate)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    const DeviceState* device = Present(library, handle);
    int result = -ENODEV;
    if (device)
        result = device->config.refuseAltSetting ? -EIO : 0;
    return Result(library, "usb_set_altinterface " + std::to_string(alternate), result);
}

int usb_reset(usb_dev_handle* handle)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    return Result(library, "usb_reset", Present(library, handle) ? 0 : -ENODEV);
}

#ifndef TESTUSB_WITHOUT_DESCRIPTOR
int usb_get_descriptor(usb_dev_handle* handle, unsigned char type, unsigned char index,
                       void* buffer, int size)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    const DeviceState* device = Present(library, handle);
    int result = -ENODEV;
    if (device && !device->config.refuseDescriptor)
    {
        // Returns at most 18 zero bytes: a request for 64 fills 18 and returns 18, and a request
        // for 8 returns 8. With refuseDescriptor set, the result is -EPIPE.
        result = std::min(size, 18);
        std::memset(buffer, 0, result);
    }
    else if (device)
        result = -EPIPE;
    return Result(library,
                  "usb_get_descriptor " + std::to_string(type) + " " + std::to_string(index) + " "
                      + std::to_string(size),
                  result);
}
#endif

int usb_interrupt_write(usb_dev_handle* handle, int endpoint, const char* bytes, int size,
                        int timeout)
{
    Library& library = State();
    std::lock_guard guard(library.lock);
    DeviceState* device = Present(library, handle);
    // The packet is stored and sent to the record file before presence matters. Writes to an
    // absent device therefore still appear in Writes and Commands, though they return -ENODEV.
    std::string packet(bytes, bytes + std::max(size, 0));
    library.writes.push_back(packet);
    RecordToFile(packet);
    // A packet shows as its command character, other writes as their size.
    const std::string command = size != 19 ? std::to_string(size)
        : std::isprint(static_cast<unsigned char>(packet[12])) ? std::string(1, packet[12])
                                                                : "?";
    // Requested firmware answers only 19-byte packets. An 'e' at offset 12 queues the next frame
    // transfer, and a '3' queues the setup transfer built from the configured version. Other
    // commands queue nothing, and queued bytes append to whatever is still pending.
    if (device && device->config.firmware == TestUsb::Firmware::Requested && size == 19)
    {
        if (packet[12] == 'e')
            Queue(*device,
                  RecordGenerator::FrameTransfer(device->config.screenType, ++device->transfer));
        else if (packet[12] == '3')
            Queue(*device, RecordGenerator::SetupTransfer(device->config.version));
    }
    // A successful write reports its full size, so a 19-byte 'e' packet to endpoint 2 with timeout
    // 1000 logs "usb_interrupt_write 0x02 e 1000 = 19".
    return Result(library,
                  "usb_interrupt_write 0x" + Hex(endpoint, 2) + " " + command + " "
                      + std::to_string(timeout),
                  device ? size : -ENODEV);
}

int usb_interrupt_read(usb_dev_handle* handle, int endpoint, char* bytes, int size, int timeout)
{
    Library& library = State();
    std::unique_lock guard(library.lock);
    // Read numbers count over every handle and device. The hold comes before the presence check,
    // so a device unplugged while the read is parked fails that read with -ENODEV.
    const int number = ++library.reads;
    if (library.holds.count(number))
    {
        library.heldRead = number;
        library.held.notify_all();
        // The wait releases the lock, letting the test thread run WaitForHeldRead and ReleaseRead;
        // the predicate guards against spurious wakeups.
        library.held.wait(guard, [&] { return library.heldRead != number; });
    }
    DeviceState* device = Present(library, handle);
    const int paced = device ? device->config.pacedMs : 0;
    if (paced > 0)
    {
        // The lock is dropped during the sleep so that other calls and Unplug are not blocked. The
        // device is looked up again afterwards, since it may have left in the meantime.
        guard.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(paced));
        guard.lock();
        device = Present(library, handle);
    }
    int result = -ENODEV;
    if (device)
    {
        // A transfer is generated only when nothing is pending, so a long transfer drains over
        // several reads before the next one is made.
        if (device->config.firmware == TestUsb::Firmware::Streaming && device->pending.empty())
            Queue(*device, RecordGenerator::StreamTransfer(device->config.screenType,
                                                           device->transfer++,
                                                           device->config.version));
        // Silent firmware, or requested firmware that has not been asked, leaves nothing pending,
        // so the read times out.
        result = -ETIMEDOUT;
        if (!device->pending.empty())
        {
            // Copies at most size bytes and keeps the rest: with 100 bytes pending, a 64-byte read
            // returns 64 and leaves 36 for the next read.
            const std::size_t n = std::min<std::size_t>(device->pending.size(), std::max(size, 0));
            std::copy_n(device->pending.begin(), n, bytes);
            device->pending.erase(device->pending.begin(), device->pending.begin() + n);
            result = static_cast<int>(n);
        }
        // Counted only while the device is present. With unplugAfterReads 3, the third read still
        // returns its data and then takes the device off, so the fourth gets -ENODEV. A value of
        // -1 never equals a count, since counts start at 1.
        if (++device->reads == device->config.unplugAfterReads)
            device->present = false;
    }
    return Result(library,
                  "usb_interrupt_read 0x" + Hex(endpoint, 2) + " " + std::to_string(timeout),
                  result);
}

} // extern "C"
