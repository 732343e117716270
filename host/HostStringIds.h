#pragma once

#include "WindowsTypes.h"

// Ids of the stand-in host's own string table (HostStrings.cpp). Its own
// texts lie apart from the module libraries' ids, since the host's table is
// searched first; the bore words below have the ids the module asks for.
namespace HostString
{
inline constexpr UINT Usage = 30000;
inline constexpr UINT UnknownCommand = 30001;
inline constexpr UINT WrongArguments = 30002;
inline constexpr UINT BadAnswer = 30003;
inline constexpr UINT BadInstrumentNumber = 30004;
inline constexpr UINT BadTraceLevels = 30005;
inline constexpr UINT NoLanguageFile = 30006;
inline constexpr UINT NoModule = 30007;
inline constexpr UINT ModuleNotLoaded = 30008;
inline constexpr UINT NoClass = 30009;
inline constexpr UINT NoConverter = 30010;
inline constexpr UINT NoTemporaryFolder = 30011;
inline constexpr UINT NoInstrument = 30012;
inline constexpr UINT NoSuchInstrument = 30013;
inline constexpr UINT NotConnected = 30014;
inline constexpr UINT ListFailed = 30015;
inline constexpr UINT NoSuchFile = 30016;
inline constexpr UINT ReadFailed = 30017;
inline constexpr UINT WriteFailed = 30018;
inline constexpr UINT DeleteFailed = 30019;
inline constexpr UINT UnknownKind = 30020;
inline constexpr UINT OpenFailed = 30021;
inline constexpr UINT NewFailed = 30022;
inline constexpr UINT ConversionFailed = 30023;
inline constexpr UINT ConversionCancelled = 30024;
inline constexpr UINT SaveFailed = 30025;
inline constexpr UINT Connected = 30026;
inline constexpr UINT InstrumentLine = 30027;
inline constexpr UINT NoInstrumentLine = 30028;
inline constexpr UINT Properties = 30029;
inline constexpr UINT Written = 30030;
inline constexpr UINT Deleted = 30031;
inline constexpr UINT Copied = 30032;
inline constexpr UINT ErrorEntry = 30033;
inline constexpr UINT WarningEntry = 30034;
inline constexpr UINT Answered = 30035;
inline constexpr UINT AnswerOk = 30036;
inline constexpr UINT AnswerCancel = 30037;
inline constexpr UINT AnswerYes = 30038;
inline constexpr UINT AnswerNo = 30039;
inline constexpr UINT KindShaft = 30040;
inline constexpr UINT KindTolerance = 30041;
inline constexpr UINT NoReason = 30042;
inline constexpr UINT NoCommand = 30043;
inline constexpr UINT UnknownOption = 30044;
inline constexpr UINT KindBore = 30045;
inline constexpr UINT ConversionDeclined = 30046;
inline constexpr UINT NoSimulatorConfig = 30047;
inline constexpr UINT LocalReadFailed = 30048;
inline constexpr UINT LocalWriteFailed = 30049;
inline constexpr UINT UnusableLine = 30050;
inline constexpr UINT FreeSlotsSuffix = 30060;
inline constexpr UINT NoFreeSlot = 30061;
inline constexpr UINT BadSetting = 30070;
inline constexpr UINT SettingsUnreadable = 30071;
inline constexpr UINT NoHtml = 30072;
inline constexpr UINT NoReport = 30073;
inline constexpr UINT ReportWritten = 30074;
inline constexpr UINT BadSettingsLine = 30075;
// Files put on the instrument and its store.
inline constexpr UINT BytesAfterTheEnd = 30130;
inline constexpr UINT NotTaken = 30131;
// The kinds of files each kind of instrument takes.
inline constexpr UINT TolvaneTakes = 30132;
inline constexpr UINT BrevikTakes = 30133;
inline constexpr UINT CaldrixTakes = 30134;

// The welcome command: its page written, and the listings it prints.
inline constexpr UINT WelcomeWritten = 30100;
inline constexpr UINT WelcomeLinks = 30101;
inline constexpr UINT WelcomeMenu = 30102;
inline constexpr UINT WelcomeButtons = 30103;
inline constexpr UINT WelcomeNoToolbar = 30104;
inline constexpr UINT HelpRequested = 30105;
inline constexpr UINT OptionsPageRequested = 30106;
// A command-line option the command does not use.
inline constexpr UINT OptionNotTaken = 30150;
// An instrument's name: its device name and its number among its kind.
inline constexpr UINT InstrumentName = 30151;

// Local paths that are not what a command reads or replaces: the reasons,
// the words for what stands there, and a page's folder that is a user's.
inline constexpr UINT NotRegularFile = 30110;
inline constexpr UINT NotAFolder = 30111;
inline constexpr UINT LargerThan = 30112;
inline constexpr UINT EntryFolder = 30113;
inline constexpr UINT EntryLink = 30114;
inline constexpr UINT EntryFifo = 30115;
inline constexpr UINT EntryCharacterDevice = 30116;
inline constexpr UINT EntryBlockDevice = 30117;
inline constexpr UINT EntrySocket = 30118;
inline constexpr UINT EntryRegularFile = 30119;
inline constexpr UINT ForeignPageFolder = 30120;

// Flatness and straightness files.
inline constexpr UINT KindFlatness = 30090;
inline constexpr UINT KindStraightness = 30091;
inline constexpr UINT PlaneGoesBack = 30092;
inline constexpr UINT PlaneStaysHere = 30093;

// The host's words for the bore types (95 to 99, 110 to 112) and the lower
// group (113): the module names bore / centerline items with them and loads
// them by these ids from the host's resources.
inline constexpr UINT BearingWord = 95;
inline constexpr UINT SealWord = 96;
inline constexpr UINT BoreWord = 97;
inline constexpr UINT TwoPlaneBoreWord = 98;
inline constexpr UINT ThreePlaneBoreWord = 99;
inline constexpr UINT MarkerWord = 110;
inline constexpr UINT FixedPointWord = 111;
inline constexpr UINT DiaphragmWord = 112;
inline constexpr UINT LowerGroupWord = 113;
} // namespace HostString
