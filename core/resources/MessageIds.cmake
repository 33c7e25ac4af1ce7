# Writes MessageIds.h from message-names.tsv: run at build time as
#   cmake -DNAMES=<message-names.tsv> -DOUTPUT=<MessageIds.h> -P MessageIds.cmake
# The header is rewritten only when its content changes, so the tree compiles again only when a
# name changes. A name given twice or an ID named twice stops the build.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${NAMES} lines ENCODING UTF-8)
set(body "")
set(seen_ids "")
set(seen_names "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t(kMsg[A-Za-z0-9_]+)$")
    message(FATAL_ERROR "${NAMES}: not an ID and a name: '${line}'")
  endif()
  set(id ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(id IN_LIST seen_ids OR name IN_LIST seen_names)
    message(FATAL_ERROR "${NAMES}: ${id} ${name} repeats an ID or a name")
  endif()
  list(APPEND seen_ids ${id})
  list(APPEND seen_names ${name})
  string(APPEND body "inline constexpr std::uint16_t ${name} = ${id};\n")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/../GeneratedIdHeader.cmake)
varnik_write_id_header(${OUTPUT} "Generated from core/resources/message-names.tsv by core/resources/MessageIds.cmake."
  "The IDs of the message tables' texts, by name." "${body}")
