// The stand-in host's own English string table, found first in the
// process's resource chain through the program's MVGetStringTable export.
#include "AfxStringResource.h"
#include "HostStringIds.h"

#include <iterator>

namespace
{
using namespace HostString;

constexpr AFX_STRING_RESOURCE strings[] = {
    {Usage,
     L"Usage: mvhost [--instrument N] [--answer ANSWER] [--html OUT] [--settings FILE]\n"
     L"              [--set KEY=VALUE]... [--report FILE] [--online] COMMAND [ARGUMENTS]\n"
     L"\n"
     L"The stand-in host: it loads the MVDevTolvane and MVDevCaldrix modules and\n"
     L"lists, reads, writes, converts and deletes the files of a connected Tolvane,\n"
     L"Ostrel Brevik or Caldrix instrument through them.\n"
     L"\n"
     L"Commands:\n"
     L"  instruments      list the connected instruments: number, kind and number\n"
     L"                   among its kind, settings, state, and a Caldrix's free\n"
     L"                   program slots\n"
     L"  files            list the files on the instrument\n"
     L"  show FILE        open FILE, convert it into a host document and print that\n"
     L"                   document and the file's properties\n"
     L"  get FILE OUT     copy FILE from the instrument to the local file OUT\n"
     L"  put LOCAL        write the local file LOCAL to the instrument under a name\n"
     L"                   that no file there has (a Caldrix needs a free slot)\n"
     L"  copy FILE        convert FILE into a host document and back, print the\n"
     L"                   findings, and write the result to the instrument under a\n"
     L"                   name that no file there has\n"
     L"  delete FILE      delete FILE on the instrument\n"
     L"  report FILE      open FILE through the report module in the first editor of\n"
     L"                   its kind that has a report, and write that report as an\n"
     L"                   HTML page to the local file OUT of --html\n"
     L"  welcome          show the report module's welcome page in a frame with the\n"
     L"                   module's menu and toolbar, write the page to OUT of --html\n"
     L"                   with its style sheet and pictures in a folder beside it\n"
     L"                   named after it (start_files for start.html), and print\n"
     L"                   its links, the merged menu and the toolbar's buttons\n"
     L"  --help           show this text\n"
     L"\n"
     L"Options:\n"
     L"  --instrument N   use the Nth instrument that \"instruments\" lists (default 1)\n"
     L"  --answer ANSWER  answer the findings of copy: ok, yes, no or cancel; an\n"
     L"                   answer the list does not offer, or none, takes its default\n"
     L"                   (OK for errors, Yes for warnings)\n"
     L"  --html OUT       the local file report writes its page to\n"
     L"  --settings FILE  read the host's global settings from FILE, one key=value\n"
     L"                   a line (here and in --set, spaces around the key and the\n"
     L"                   value are no part of them)\n"
     L"  --set KEY=VALUE  set one global setting, after those of --settings\n"
     L"  --report FILE    the instrument file whose report the welcome page offers\n"
     L"  --online         show the welcome page as online (offline by default)\n"
     L"  --               end of the options: every later word is the command or a\n"
     L"                   file name, even one that starts with \"--\"\n"
     L"\n"
     L"FILE is a file name as \"files\" lists it; \"files\" shows control characters,\n"
     L"bytes that are not UTF-8 and backslashes as bash's $'...' writes them (\\n,\n"
     L"\\t, \\xHH, \\\\). Shaft files end in \".shaft\", tolerance tables in\n"
     L"\".tolerance\" (in any case); a bore /\n"
     L"centerline file is known by its contents, whatever its name (the built-in\n"
     L"instrument's ends in \".bore\"). put writes a local file only when it opens as\n"
     L"the kind it claims, and names it on the instrument from its header and job\n"
     L"strings as the instrument does.\n"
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
     L"stderr and a non-zero exit code.\n"},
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
    {NoSuchFile, L"no file \"%s\" on the instrument"},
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
    {InstrumentLine, L"%d  %s %d  %s  %s"},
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
    {WelcomeWritten, L"Welcome page written to \"%s\""},
    {WelcomeLinks, L"Links:"},
    {WelcomeMenu, L"Menu:"},
    {WelcomeButtons, L"Toolbar \"%s\":"},
    {WelcomeNoToolbar, L"No toolbar"},
    {HelpRequested, L"Help requested: context 0x%X, command %u"},
    {OptionsPageRequested, L"Options page requested: class \"%s\", page %d, flags %d"},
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
static_assert(AfxStringIdsUnique(strings), "two texts share an id");
} // namespace

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
