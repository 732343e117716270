/*
 * Wraps a module library for tests. The constructor loads it through AfxLoadLibrary, the
 * destructor frees a loaded handle, and the other members query that handle. ExportedSymbols needs
 * no loaded library: it parses the file as a 64-bit ELF image in memory and collects defined,
 * non-local dynamic symbol names. CreateStorage goes through CreateByName.
 */
#include "DeviceModule.h"

#include "AfxLibrary.h"
#include "AfxStringResource.h"
#include "CreateByName.h"

#include <QFile>
#include <QString>

#include <elf.h>

#include <cstring>

DeviceModule::DeviceModule(const char* path)
    : m_library(AfxLoadLibrary(QString::fromUtf8(path).toStdWString().c_str()))
{
}

DeviceModule::~DeviceModule()
{
    if (m_library)
        AfxFreeLibrary(m_library);
}

bool DeviceModule::IsLoaded() const
{
    return m_library != nullptr;
}

BOOL DeviceModule::CanUnloadNow() const
{
    // A module without an MVCanUnloadNow export answers FALSE.
    const auto canUnloadNow =
        reinterpret_cast<BOOL (*)()>(AfxGetLibrarySymbol(m_library, "MVCanUnloadNow"));
    return canUnloadNow ? canUnloadNow() : FALSE;
}

const wchar_t* DeviceModule::FindString(UINT id) const
{
    return AfxFindStringInLibrary(m_library, id);
}

std::set<std::string> DeviceModule::ExportedSymbols(const char* path)
{
    std::set<std::string> names;
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QByteArray image = file.readAll();
    const auto size = static_cast<std::size_t>(image.size());
    const char* data = image.constData();
    Elf64_Ehdr header;
    if (size < sizeof header)
        return names;
    std::memcpy(&header, data, sizeof header);
    // Rejects files without the ELF magic, 32-bit images, and section tables that run past the
    // file's end, before any section header is read.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shoff + std::size_t{header.e_shnum} * sizeof(Elf64_Shdr) > size)
        return names;
    const auto section = [&](std::size_t index) {
        Elf64_Shdr found;
        std::memcpy(&found, data + header.e_shoff + index * sizeof found, sizeof found);
        return found;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i)
    {
        const Elf64_Shdr symbols = section(i);
        // Only dynamic symbol tables count. Their sh_link names the string table and must be a
        // valid section index.
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_link >= header.e_shnum)
            continue;
        const Elf64_Shdr strings = section(symbols.sh_link);
        if (symbols.sh_offset + symbols.sh_size > size || strings.sh_offset + strings.sh_size > size)
            return names;
        // Steps one 24-byte Elf64_Sym at a time and ignores a trailing partial entry: a 50-byte
        // table yields the entries at 0 and 24, since 48 plus 24 exceeds 50.
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym))
        {
            Elf64_Sym symbol;
            std::memcpy(&symbol, data + symbols.sh_offset + at, sizeof symbol);
            // Skips undefined imports, local symbols, and name offsets outside the string table.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings.sh_size ||
                ELF64_ST_BIND(symbol.st_info) == STB_LOCAL)
                continue;
            // strnlen stops at the string table's end, so an unterminated last name is cut there.
            names.insert(std::string(data + strings.sh_offset + symbol.st_name,
                                     strnlen(data + strings.sh_offset + symbol.st_name,
                                             strings.sh_size - symbol.st_name)));
        }
    }
    return names;
}

std::unique_ptr<CMVStorageDevice> CreateStorage(const char* className)
{
    return CreateByName<CMVStorageDevice>(className);
}
