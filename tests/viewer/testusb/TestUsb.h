#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The test instrument library: libusb 0.1's entry points over instruments
// of our own, which the viewer loads in libusb's place (VISTREL_LIBUSB). The
// instruments come from the JSON file that VISTREL_TESTUSB_CONFIG names,
// read by usb_init, or from these functions. Every libusb call and every
// packet written is recorded; the packets also go, as they are written, to
// the end of the file that VISTREL_TESTUSB_RECORD names, for a test outside
// the process. Nothing waits on the clock unless a device is paced.
namespace TestUsb
{
enum class Firmware
{
    Silent,    // never sends anything
    Streaming, // every read brings the next transfer of the generated stream
    Requested, // silent until asked: 'e' brings a screen, '3' palette and version
};

struct Device
{
    int bus = 1;
    std::uint16_t vendor = 0x1584;
    std::uint16_t product = 0x4200;
    bool refuseOpen = false;
    bool refuseClaim = false;
    bool refuseAltSetting = false;
    bool refuseDescriptor = false;
    // The device goes from the bus after this many reads of it (-1: never).
    int unplugAfterReads = -1;
    Firmware firmware = Firmware::Silent;
    // The device type whose screens the firmware plays.
    int screenType = 1;
    std::string version = "2.00";
    // Each read waits this long first, as a real link would.
    int pacedMs = 0;
};

// Forgets every device, call, packet and hold.
void Reset();
// Adds a device; answers its number (from 0).
int AddDevice(const Device& device);
// Replaces the devices with those of a JSON document:
// {"devices": [{"vendor": "0x1584", "product": "0x4100", "bus": 2,
//   "refuseOpen": false, "refuseClaim": false, "refuseAltSetting": false,
//   "refuseDescriptor": false, "unplugAfterReads": -1,
//   "firmware": "streaming", "screenType": 2, "version": "2.00",
//   "pacedMs": 0}], "holdReads": [3]}
// Answers false, keeping nothing, for a document it cannot read.
bool LoadConfig(const std::string& json);

// The read with that number (from 1, over all devices) waits, before it
// reads, until ReleaseRead.
void HoldRead(int readNumber);
// Waits until a read is held; answers its number.
int WaitForHeldRead();
void ReleaseRead();
// Takes the device off the bus now.
void Unplug(int device);

// The libusb calls so far, one line each, for instance
// "usb_claim_interface 0 = -16".
std::vector<std::string> Calls();
// The bytes of every write so far.
std::vector<std::string> Writes();
// The command characters of the 19-byte packets written so far.
std::string Commands();
int Reads();
int OpenHandles();
} // namespace TestUsb
