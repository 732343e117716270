# cmake -DOUTPUT=<file.cpp> -DTYPE=<resource type> -DINPUTS=<a;b;...> -P EmbedResources.cmake
# Writes a library's resource table: each input file's bytes under its file
# name in upper case, as the resource compiler names them. Files ending in
# ".menu", ".accel" or ".bmp" are the menu, accelerator table or bitmap of the
# id their name gives ("9201.menu" is the menu "#9201").
set(arrays "")
set(rows "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  string(TOUPPER "${name}" name)
  get_filename_component(extension ${input} LAST_EXT)
  get_filename_component(id ${input} NAME_WLE)
  set(type ${TYPE})
  if(extension STREQUAL ".menu")
    set(type MENU)
  elseif(extension STREQUAL ".accel")
    set(type ACCELERATOR)
  elseif(extension STREQUAL ".bmp")
    set(type BITMAP)
  endif()
  if(NOT type STREQUAL TYPE)
    set(name "#${id}")
  endif()
  file(READ ${input} bytes HEX)
  string(LENGTH "${bytes}" length)
  if(length EQUAL 0)
    message(FATAL_ERROR "EmbedResources: ${input} is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const BYTE resource${index}[] = {\n    ${bytes}};\n")
  string(APPEND rows "    {L\"${type}\", L\"${name}\", resource${index}, sizeof resource${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from the library's resource files; do not edit.
#include \"AfxResource.h\"

#include <iterator>

namespace
{
${arrays}
const AFX_RESOURCE resources[] = {
${rows}};
} // namespace

const AFX_RESOURCE_TABLE* MVGetResourceTable()
{
    static const AFX_RESOURCE_TABLE table = {resources, std::size(resources)};
    return &table;
}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
