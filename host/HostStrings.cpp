// The stand-in host's own English string table, found first in the
// process's resource chain through the program's MVGetStringTable export.
#include "AfxStringResource.h"
#include "HostStringIds.h"

#include <iterator>

namespace
{
using namespace HostString;

// Each entry pairs an id from HostStringIds.h with its English text, in no required order. The
// texts are printf-style formats for CHostText::Format: %s takes a wide string, as callers pass
// toStdWString().c_str() or CHostText::Wide; %d and %u take integers; %X and %04X take hexadecimal
// ones. A text's specifiers must match what its caller passes in number, order and type.
// HelpRequested, for one, takes the help context and then the command, as CMVHostApp::WinHelp
// passes data and then command. In Usage, "\n" ends a line, while "\\n" and "\\\\" print a
// backslash sequence, showing the escapes that the files listing uses.
constexpr AFX_STRING_RESOURCE strings[] = {
    {Usage,
     L"Usage: mvhost [--instrument N] [--settings FILE] [--set KEY=VALUE]... COMMAND\n"
     L"              [ARGUMENTS] [OPTIONS OF THE COMMAND]\n"
     L"       mvhost --help\n"
     L"\n"
     L"The stand-in host: it loads the MVDevTolvane and MVDevCaldrix modules and\n"
     L"lists, reads, writes, converts and deletes the files of a connected Tolvane,\n"
     L"Ostrel Brevik or Caldrix instrument through them, and writes a file's report\n"
     L"and the welcome page through the Scrivant report module.\n"
     L"\n"
     L"Commands:\n"
     L"  instruments      list the connected instruments: number, kind and number\n"
     L"                   among its kind, settings, state, and a Caldrix's free\n"
     L"                   program slots\n"
     L"  files            list the files on the instrument\n"
     L"  show FILE        open FILE, convert it into a host document and print that\n"
     L"                   document and the file's properties\n"
     L"  get FILE OUT     copy FILE from the instrument to the local file OUT\n"
     L"  put LOCAL [--answer ANSWER]\n"
     L"                   write the local file LOCAL to the instrument under a name\n"
     L"                   that no file there has (a Caldrix needs a free slot); a\n"
     L"                   shaft file first passes the instrument's limit test, as\n"
     L"                   copy's does\n"
     L"  copy FILE [--answer ANSWER]\n"
     L"                   convert FILE into a host document and back, print the\n"
     L"                   findings, and write the result to the instrument under a\n"
     L"                   name that no file there has (a Caldrix needs a free slot)\n"
     L"  delete FILE      delete FILE on the instrument\n"
     L"  report FILE --html OUT\n"
     L"                   open FILE through the report module in the first editor of\n"
     L"                   its kind that has a report, and write that report as an\n"
     L"                   HTML page to the local file OUT\n"
     L"  welcome --html OUT [--report FILE] [--online]\n"
     L"                   show the report module's welcome page in a frame with the\n"
     L"                   module's menu and toolbar, write the page to the local file\n"
     L"                   OUT with its style sheet and pictures in a folder beside it\n"
     L"                   named after it (start_files for start.html), and print\n"
     L"                   its links, the merged menu and the toolbar's buttons\n"
     L"\n"
     L"Options of every command:\n"
     L"  --instrument N   use the Nth instrument that \"instruments\" lists (default 1)\n"
     L"  --settings FILE  read the host's global settings from FILE, one key=value\n"
     L"                   a line (here and in --set, spaces around the key and the\n"
     L"                   value are no part of them)\n"
     L"  --set KEY=VALUE  set one global setting, after those of --settings\n"
     L"  --help           show this text and run no command\n"
     L"  --               end of the options: every later word is the command or a\n"
     L"                   file name, even one that starts with \"--\"\n"
     L"\n"
     L"Options of one command or two, which every other command refuses:\n"
     L"  --answer ANSWER  put and copy: answer the findings with ok, yes, no or\n"
     L"                   cancel; an answer the list does not offer, or none, takes\n"
     L"                   its default (OK for errors, Yes for warnings)\n"
     L"  --html OUT       report and welcome: the local file the page is written to\n"
     L"  --report FILE    welcome: the instrument file whose report the page offers\n"
     L"  --online         welcome: show the page as online (offline by default)\n"
     L"Options stand before or after the command and its arguments.\n"
     L"\n"
     L"FILE is a file name as \"files\" lists it; \"files\" shows control characters,\n"
     L"bytes that are not UTF-8 and backslashes as bash's $'...' writes them (\\n,\n"
     L"\\t, \\xHH, \\\\). A file is of the kinds its instrument holds:\n"
     L"  Tolvane          shaft files, ending in \".shaft\", and tolerance tables,\n"
     L"                   ending in \".tolerance\" (in any case); a bore / centerline\n"
     L"                   file is known by its contents, whatever its name (the\n"
     L"                   built-in instrument's ends in \".bore\")\n"
     L"  Ostrel Brevik    straightness and flatness files, known by their grid: a\n"
     L"                   single line is a straightness file, any other grid a\n"
     L"                   flatness file\n"
     L"  Caldrix          shaft files, ending in \".shaft\" (in any case)\n"
     L"put writes a local file only when it opens as the kind it claims and ends\n"
     L"where the file does, and names it on the instrument from its header and job\n"
     L"strings as the instrument does: beside the file it was got from, when that is\n"
     L"there, as \"... (1)\".\n"
     L"\n"
     L"Local files are read only when they are regular files: put takes one of at\n"
     L"most 8 MiB, --settings one of 1 MiB. An output (OUT of get and --html) is\n"
     L"written whole or not at all and replaces only a regular file: a folder,\n"
     L"symbolic link, FIFO, socket or device at its path is refused and left as\n"
     L"it is.\n"
     L"\n"
     L"The instruments are those of the simulated USB bus that the JSON file named by\n"
     L"the variable MVSIM_CONFIG describes. The traces are off unless the variable\n"
     L"MV_TRACE sets trace levels (\"name=level;...\"). A failure is one line on\n"
     L"stderr and the exit code 2 for a mistake on the command line, 3 for a\n"
     L"converter class the module lacks, 1 for any other.\n"},
    {UnknownCommand, L"unknown command \"%s\"; see mvhost --help"},
    {WrongArguments, L"wrong arguments for \"%s\"; see mvhost --help"},
    {BadAnswer, L"--answer takes ok, yes, no or cancel, not \"%s\""},
    {BadInstrumentNumber, L"--instrument takes a number from 1 on, not \"%s\""},
    {BadTraceLevels, L"MV_TRACE holds an entry that is not name=level: \"%s\""},
    {NoLanguageFile, L"the language file %s is missing; looked in %s"},
    {NoModule, L"the module %s is missing; looked in %s"},
    {ModuleNotLoaded, L"the module %s cannot be loaded"},
    {NoClass, L"no class %s can be created"},
    {NoConverter, L"no converter %s in the module: it cannot convert \"%s\""},
    {NoTemporaryFolder, L"no temporary folder can be made"},
    {NoInstrument, L"no instrument: %s"},
    {NoSuchInstrument, L"there is no instrument %d; %d connected"},
    {NotConnected, L"instrument %d cannot be connected: %s"},
    {ListFailed, L"the files cannot be listed: %s"},
    {NoSuchFile, L"no file \"%s\" on instrument %d (%s)"},
    {ReadFailed, L"\"%s\" cannot be read: %s"},
    {WriteFailed, L"\"%s\" cannot be written to the instrument: %s"},
    {DeleteFailed, L"\"%s\" cannot be deleted: %s"},
    {UnknownKind, L"\"%s\" is neither a shaft file (.shaft), a tolerance table (.tolerance) nor "
                  L"a bore / centerline file"},
    {OpenFailed, L"\"%s\" cannot be opened as a %s"},
    {NewFailed, L"no new %s can be started"},
    {ConversionFailed, L"the conversion of \"%s\" failed"},
    {ConversionDeclined, L"the conversion of \"%s\" was declined; nothing was written"},
    {ConversionCancelled, L"the conversion of \"%s\" was cancelled; nothing was written"},
    {SaveFailed, L"the converted file of \"%s\" cannot be saved"},
    {Connected, L"connected"},
    {InstrumentLine, L"%d  %s  %s  %s"},
    {InstrumentName, L"%s %d"},
    {FreeSlotsSuffix, L"  freeSlots=%s"},
    {NoFreeSlot, L"instrument %d has no free program slot (%s free)"},
    {NoInstrumentLine, L"No instrument: %s"},
    {UnusableLine, L"-  USB 0x%04X:0x%04X  %s"},
    {Properties, L"Properties:"},
    {Written, L"Written as \"%s\""},
    {Deleted, L"Deleted \"%s\""},
    {Copied, L"Copied \"%s\" to \"%s\""},
    {ErrorEntry, L"  error %d: %s"},
    {WarningEntry, L"  warning %d: %s"},
    {Answered, L"Answer: %s"},
    {AnswerOk, L"OK"},
    {AnswerCancel, L"Cancel"},
    {AnswerYes, L"Yes"},
    {AnswerNo, L"No"},
    {KindShaft, L"shaft file"},
    {KindTolerance, L"tolerance table"},
    {KindBore, L"bore / centerline file"},
    {KindFlatness, L"flatness file"},
    {KindStraightness, L"straightness file"},
    {PlaneGoesBack, L"The plane can go back to the instrument."},
    {PlaneStaysHere, L"The plane cannot go back to the instrument whole:"},
    {NoSimulatorConfig,
     L"no instrument is configured: set MVSIM_CONFIG to the JSON file that describes the "
     L"simulated instruments, such as the built-in instrument's sample/mvsim.json in the build "
     L"folder (copy that folder first: put, copy and delete change its files)"},
    {LocalReadFailed, L"the local file \"%s\" cannot be read: %s"},
    {LocalWriteFailed, L"the local file \"%s\" cannot be written: %s"},
    {NoReason, L"the instrument gave no reason"},
    {NoCommand, L"no command; see mvhost --help"},
    {UnknownOption, L"unknown option \"%s\"; see mvhost --help"},
    {BadSetting, L"--set takes KEY=VALUE with a key, not \"%s\""},
    {SettingsUnreadable, L"the settings file \"%s\" cannot be read: %s"},
    {NoHtml, L"%s needs --html OUT; see mvhost --help"},
    {NoReport, L"\"%s\" has no report: no editor with a report opens it"},
    {ReportWritten, L"Report of \"%s\" written to \"%s\""},
    {BytesAfterTheEnd, L"\"%s\" has bytes after the end of the %s it holds; nothing was written"},
    {NotTaken, L"instrument %d (%s %d) takes %s, and \"%s\" is none of them"},
    {TolvaneTakes, L"shaft files, tolerance tables and bore / centerline files"},
    {BrevikTakes, L"flatness and straightness files"},
    {CaldrixTakes, L"shaft files"},
    {WelcomeWritten, L"Welcome page written to \"%s\""},
    {WelcomeLinks, L"Links:"},
    {WelcomeMenu, L"Menu:"},
    {WelcomeButtons, L"Toolbar \"%s\":"},
    {WelcomeNoToolbar, L"No toolbar"},
    {HelpRequested, L"Help requested: context 0x%X, command %u"},
    {OptionsPageRequested, L"Options page requested: class \"%s\", page %d, flags %d"},
    {OptionNotTaken, L"%s does not take %s; see mvhost --help"},
    {NotRegularFile, L"it is %s, not a regular file"},
    {NotAFolder, L"it is %s, not a folder"},
    {LargerThan, L"it is larger than %s bytes, the most that %s takes"},
    {EntryFolder, L"a folder"},
    {EntryLink, L"a symbolic link"},
    {EntryFifo, L"a FIFO"},
    {EntryCharacterDevice, L"a character device"},
    {EntryBlockDevice, L"a block device"},
    {EntrySocket, L"a socket"},
    {EntryRegularFile, L"a regular file"},
    {ForeignPageFolder, L"the page's folder \"%s\" holds \"%s\", which mvhost does not write "
                        L"there: the folder is left as it is and no page is written"},
    {BadSettingsLine, L"the settings file \"%s\" has a line that is no key=value: \"%s\""},
    {BearingWord, L"Bearing"},
    {SealWord, L"Seal"},
    {BoreWord, L"Bore"},
    {TwoPlaneBoreWord, L"Bore with two planes"},
    {ThreePlaneBoreWord, L"Bore with three planes"},
    {MarkerWord, L"Marker"},
    {FixedPointWord, L"Fixed point"},
    {DiaphragmWord, L"Diaphragm"},
    {LowerGroupWord, L"Lower group"},
};
// The build stops with this message unless AfxStringIdsUnique accepts the whole array. The ids
// come from several separate ranges in HostStringIds.h, low bore-word ids among them, so a clash
// is easy to miss by eye.
static_assert(AfxStringIdsUnique(strings), "two texts share an id");
} // namespace

// Hands out the same table on every call. The static is built once, on the first call, and lives
// until the process ends, so the pointer stays valid for callers that keep it.
const AFX_STRING_TABLE* MVGetStringTable()
{
    // The count is taken from the array by std::size, so it stays in step as entries are added or
    // removed.
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    // Points at static storage; callers must not free it.
    return &table;
}
