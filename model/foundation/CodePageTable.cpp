/*
 * Holds the fixed 153-row code-page table of the measurement-file header and turns a header's
 * code-page index into a Qt text codec. The table is a constexpr array in an anonymous namespace,
 * so other files read rows only through Row or CodecForIndex. The row pointers handed out stay
 * valid for the whole process. CodecForIndex looks a codec up by the row's name and falls back to
 * the UTF-8 codec when the row has no name or Qt does not know it, so every index from 1 to 152
 * gets a codec as long as Qt has UTF-8.
 */
#include "CodePageTable.h"

#include <QTextCodec>
#include <QtGlobal>

#include <array>

namespace
{
// Rows 2 to 151 follow the Windows code pages; rows 0, 1 and 152 are empty.
// The number column of row 2 holds 31, which is 037 (EBCDIC U.S./Canada) read
// as octal. The column is not used.
//
// Each codec decodes the code page of its row: code page 437 is "IBM437", not
// Latin-1, and 57004 (ISCII Tamil) is Qt's "Iscii-Tml", not TSCII.
constexpr std::array<SCodePageRow, CodePageTable::RowCount> kRows = {{
    {0, nullptr, ""},
    {0, nullptr, ""},
    {31, nullptr, "IBM EBCDIC - U.S./Canada"},
    {437, "IBM437", "OEM - United States"},
    {500, nullptr, "IBM EBCDIC - International"},
    {708, nullptr, "Arabic - ASMO 708"},
    {709, nullptr, "Arabic - ASMO 449+, BCON V4"},
    {710, nullptr, "Arabic - Transparent Arabic"},
    {720, nullptr, "Arabic - Transparent ASMO"},
    {737, nullptr, "OEM - Greek (formerly 437G)"},
    {775, nullptr, "OEM - Baltic"},
    {850, "IBM 850", "OEM - Multilingual Latin I"},
    {852, nullptr, "OEM - Latin II"},
    {855, nullptr, "OEM - Cyrillic (primarily Russian)"},
    {857, nullptr, "OEM - Turkish"},
    {858, nullptr, "OEM - Multilingual Latin I + Euro symbol"},
    {860, nullptr, "OEM - Portuguese"},
    {861, nullptr, "OEM - Icelandic"},
    {862, nullptr, "OEM - Hebrew"},
    {863, nullptr, "OEM - Canadian-French"},
    {864, nullptr, "OEM - Arabic"},
    {865, nullptr, "OEM - Nordic"},
    {866, "IBM 866", "OEM - Russian"},
    {869, nullptr, "OEM - Modern Greek"},
    {870, nullptr, "IBM EBCDIC - Multilingual/ROECE (Latin-2)"},
    {874, "CP874", "ANSI/OEM - Thai (ISO 8859-11)"},
    {875, nullptr, "IBM EBCDIC - Modern Greek"},
    {932, "Shift-JIS", "ANSI/OEM - Japanese, Shift-JIS"},
    {936, nullptr, "ANSI/OEM - Simplified Chinese (PRC, Singapore)"},
    {949, nullptr, "ANSI/OEM - Korean (Unified Hangul Code)"},
    {950, nullptr, "ANSI/OEM - Traditional Chinese (Taiwan; Hong Kong SAR, PRC)"},
    {1026, nullptr, "IBM EBCDIC - Turkish (Latin-5)"},
    {1047, nullptr, "IBM EBCDIC - Latin 1/Open System"},
    {1140, nullptr, "IBM EBCDIC - U.S./Canada (037 + Euro symbol)"},
    {1141, nullptr, "IBM EBCDIC - Germany (20273 + Euro symbol)"},
    {1142, nullptr, "IBM EBCDIC - Denmark/Norway (20277 + Euro symbol)"},
    {1143, nullptr, "IBM EBCDIC - Finland/Sweden (20278 + Euro symbol)"},
    {1144, nullptr, "IBM EBCDIC - Italy (20280 + Euro symbol)"},
    {1145, nullptr, "IBM EBCDIC - Latin America/Spain (20284 + Euro symbol)"},
    {1146, nullptr, "IBM EBCDIC - United Kingdom (20285 + Euro symbol)"},
    {1147, nullptr, "IBM EBCDIC - France (20297 + Euro symbol)"},
    {1148, nullptr, "IBM EBCDIC - International (500 + Euro symbol)"},
    {1149, nullptr, "IBM EBCDIC - Icelandic (20871 + Euro symbol)"},
    {1200, nullptr, "Unicode UCS-2 Little-Endian (BMP of ISO 10646)"},
    {1201, nullptr, "Unicode UCS-2 Big-Endian"},
    {1250, "CP1250", "ANSI - Central European"},
    {1251, "CP1251", "ANSI - Cyrillic"},
    {1252, "CP1252", "ANSI - Latin I"},
    {1253, "CP1253", "ANSI - Greek"},
    {1254, "CP1254", "ANSI - Turkish"},
    {1255, "CP1255", "ANSI - Hebrew"},
    {1256, "CP1256", "ANSI - Arabic"},
    {1257, "CP1257", "ANSI - Baltic"},
    {1258, "CP1258", "ANSI/OEM - Vietnamese"},
    {1361, nullptr, "Korean (Johab)"},
    {10000, "Apple Roman", "MAC - Roman"},
    {10001, nullptr, "MAC - Japanese"},
    {10002, "Big5", "MAC - Traditional Chinese (Big5)"},
    {10003, nullptr, "MAC - Korean"},
    {10004, nullptr, "MAC - Arabic"},
    {10005, nullptr, "MAC - Hebrew"},
    {10006, nullptr, "MAC - Greek I"},
    {10007, nullptr, "MAC - Cyrillic"},
    {10008, "GB2312", "MAC - Simplified Chinese (GB 2312)"},
    {10010, nullptr, "MAC - Romania"},
    {10017, nullptr, "MAC - Ukraine"},
    {10021, nullptr, "MAC - Thai"},
    {10029, nullptr, "MAC - Latin II"},
    {10079, nullptr, "MAC - Icelandic"},
    {10081, nullptr, "MAC - Turkish"},
    {10082, nullptr, "MAC - Croatia"},
    {12000, nullptr, "Unicode UCS-4 Little-Endian"},
    {12001, nullptr, "Unicode UCS-4 Big-Endian"},
    {20000, nullptr, "CNS - Taiwan"},
    {20001, nullptr, "TCA - Taiwan"},
    {20002, nullptr, "Eten - Taiwan"},
    {20003, nullptr, "IBM5550 - Taiwan"},
    {20004, nullptr, "TeleText - Taiwan"},
    {20005, nullptr, "Wang - Taiwan"},
    {20105, nullptr, "IA5 IRV International Alphabet No. 5 (7-bit)"},
    {20106, nullptr, "IA5 German (7-bit)"},
    {20107, nullptr, "IA5 Swedish (7-bit)"},
    {20108, nullptr, "IA5 Norwegian (7-bit)"},
    {20127, nullptr, "US-ASCII (7-bit)"},
    {20261, nullptr, "T.61"},
    {20269, nullptr, "ISO 6937 Non-Spacing Accent"},
    {20273, nullptr, "IBM EBCDIC - Germany"},
    {20277, nullptr, "IBM EBCDIC - Denmark/Norway"},
    {20278, nullptr, "IBM EBCDIC - Finland/Sweden"},
    {20280, nullptr, "IBM EBCDIC - Italy"},
    {20284, nullptr, "IBM EBCDIC - Latin America/Spain"},
    {20285, nullptr, "IBM EBCDIC - United Kingdom"},
    {20290, nullptr, "IBM EBCDIC - Japanese Katakana Extended"},
    {20297, nullptr, "IBM EBCDIC - France"},
    {20420, nullptr, "IBM EBCDIC - Arabic"},
    {20423, nullptr, "IBM EBCDIC - Greek"},
    {20424, nullptr, "IBM EBCDIC - Hebrew"},
    {20833, nullptr, "IBM EBCDIC - Korean Extended"},
    {20838, nullptr, "IBM EBCDIC - Thai"},
    {20866, "KOI8-R", "Russian - KOI8-R"},
    {20871, nullptr, "IBM EBCDIC - Icelandic"},
    {20880, nullptr, "IBM EBCDIC - Cyrillic (Russian)"},
    {20905, nullptr, "IBM EBCDIC - Turkish"},
    {20924, nullptr, "IBM EBCDIC - Latin-1/Open System (1047 + Euro symbol)"},
    {20932, nullptr, "Japanese (JIS X 0208-1990 & 0212-1990)"},
    {20936, "GB2312", "Simplified Chinese (GB2312)"},
    {21025, nullptr, "IBM EBCDIC - Cyrillic (Serbian, Bulgarian)"},
    {21027, nullptr, "Extended Alpha Lowercase"},
    {21866, "KOI8-U", "Ukrainian (KOI8-U)"},
    {28591, "ISO8859-1", "ISO 8859-1 Latin I"},
    {28592, "ISO8859-2", "ISO 8859-2 Central Europe"},
    {28593, "ISO8859-3", "ISO 8859-3 Latin 3"},
    {28594, "ISO8859-4", "ISO 8859-4 Baltic"},
    {28595, "ISO8859-5", "ISO 8859-5 Cyrillic"},
    {28596, "ISO8859-6", "ISO 8859-6 Arabic"},
    {28597, "ISO8859-7", "ISO 8859-7 Greek"},
    {28598, "ISO8859-8", "ISO 8859-8 Hebrew"},
    {28599, "ISO8859-9", "ISO 8859-9 Latin 5"},
    {28605, "ISO8859-15", "ISO 8859-15 Latin 9"},
    {29001, nullptr, "Europa 3"},
    {38598, nullptr, "ISO 8859-8 Hebrew"},
    {50220, nullptr, "ISO 2022 Japanese with no halfwidth Katakana"},
    {50221, nullptr, "ISO 2022 Japanese with halfwidth Katakana"},
    {50222, nullptr, "ISO 2022 Japanese JIS X 0201-1989"},
    {50225, nullptr, "ISO 2022 Korean"},
    {50227, nullptr, "ISO 2022 Simplified Chinese"},
    {50229, nullptr, "ISO 2022 Traditional Chinese"},
    {50930, nullptr, "Japanese (Katakana) Extended"},
    {50931, nullptr, "US/Canada and Japanese"},
    {50933, nullptr, "Korean Extended and Korean"},
    {50935, nullptr, "Simplified Chinese Extended and Simplified Chinese"},
    {50936, nullptr, "Simplified Chinese"},
    {50937, nullptr, "US/Canada and Traditional Chinese"},
    {50939, nullptr, "Japanese (Latin) Extended and Japanese"},
    {51932, "eucJP", "EUC - Japanese"},
    {51936, nullptr, "EUC - Simplified Chinese"},
    {51949, "eucKR", "EUC - Korean"},
    {51950, nullptr, "EUC - Traditional Chinese"},
    {52936, nullptr, "HZ-GB2312 Simplified Chinese"},
    {54936, "GB18030", "Windows XP: GB18030 Simplified Chinese (4 Byte)"},
    {57002, nullptr, "ISCII Devanagari"},
    {57003, nullptr, "ISCII Bengali"},
    {57004, "Iscii-Tml", "ISCII Tamil"},
    {57005, nullptr, "ISCII Telugu"},
    {57006, nullptr, "ISCII Assamese"},
    {57007, nullptr, "ISCII Oriya"},
    {57008, nullptr, "ISCII Kannada"},
    {57009, nullptr, "ISCII Malayalam"},
    {57010, nullptr, "ISCII Gujarati"},
    {57011, nullptr, "ISCII Punjabi"},
    {65000, nullptr, "Unicode UTF-7"},
    {65001, "utf8", "Unicode UTF-8"},
    {0, nullptr, ""},
}};

// Fails the build if rows are added or removed before index 151, since Utf8Index would then no
// longer point at code page 65001. It also fails when the initializer list ends before row 151,
// because std::array zero-fills the missing rows, so that row's code page would be 0.
static_assert(kRows[CodePageTable::Utf8Index].codePage == 65001);
}

namespace CodePageTable
{
// Answers a pointer into the static table, so it never dangles and the caller must not free it;
// indices 0 and 1 give the rows with code page 0 rather than null.
const SCodePageRow* Row(int index)
{
    // Both bounds are checked before the cast to std::size_t, so a negative index never wraps into
    // a huge one.
    if (index < 0 || index >= RowCount)
        return nullptr;
    return &kRows[static_cast<std::size_t>(index)];
}

// Looks the codec up by name on each call; Qt owns the returned codec, and callers must not delete
// it.
QTextCodec* Utf8Codec()
{
    // The same name that row 151 carries, so index 151 and the fallback path give the same codec.
    return QTextCodec::codecForName("utf8");
}

// Differs from Row at index 0: Row answers row 0, whereas this answers null, so a caller can tell
// a zero index apart from an index whose row has no codec.
QTextCodec* CodecForIndex(int index)
{
    // Example: index 0 or 153 returns null here, while index 152, the closing row without a name,
    // passes and falls through to UTF-8.
    if (index < 1 || index >= RowCount)
        return nullptr;
    // Example: index 3 holds "IBM437", while index 2, the EBCDIC row, holds null and goes straight
    // to the UTF-8 fallback.
    const char* name = kRows[static_cast<std::size_t>(index)].codecName;
    if (name) {
        // codecForName answers null for a name the running Qt build does not provide; only in that
        // case is the warning issued.
        if (QTextCodec* codec = QTextCodec::codecForName(name))
            return codec;
        // The warning repeats on every call for the same index, since nothing records the failed
        // lookup.
        qWarning("CodePageTable: no Qt codec \"%s\" for code page %d, decoding as UTF-8", name,
                 kRows[static_cast<std::size_t>(index)].codePage);
    }
    // Reached both for rows without a name and for names Qt lacks; for example, index 1 and index
    // 4 (EBCDIC International) both decode as UTF-8.
    return Utf8Codec();
}
}
