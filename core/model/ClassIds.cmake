# Writes ClassIds.h from the class-ID table in ClassIdTable.cpp: run at build time as
#   cmake -DTABLE=<ClassIdTable.cpp> -DOUTPUT=<ClassIds.h> -P ClassIds.cmake
# Each entry {ID, "TGClass_Name", List} becomes kNameClassID (other prefixes stay in the name).
# The header is rewritten only when its content changes; a name given twice stops the build.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${TABLE} lines ENCODING UTF-8 REGEX "^    {[0-9]+, \"[A-Za-z0-9_]+\", [A-Za-z]+},$")
set(body "")
set(seen_names "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^    {([0-9]+), \"([A-Za-z0-9_]+)\"" entry "${line}")
  set(id ${CMAKE_MATCH_1})
  string(REGEX REPLACE "^TGC(lass|LASS)_" "" name "${CMAKE_MATCH_2}")
  set(name "k${name}ClassID")
  if(name IN_LIST seen_names)
    message(FATAL_ERROR "${TABLE}: ${id} gives the name ${name} a second time")
  endif()
  list(APPEND seen_names ${name})
  string(APPEND body "inline constexpr std::uint16_t ${name} = ${id};\n")
endforeach()
if(body STREQUAL "")
  message(FATAL_ERROR "${TABLE}: no class-ID entries found")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../GeneratedIdHeader.cmake)
varnik_write_id_header(${OUTPUT}
  "Generated from the class-ID table in core/model/ClassIdTable.cpp by core/model/ClassIds.cmake."
  "The stored class IDs, by class name." "${body}")
