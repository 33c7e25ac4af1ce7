# Precompiled standard headers. Each unit spent about a fifth of its time (libraries) and more
# than a third (tests, with GoogleTest) reading the same standard headers; precompiled once per
# set of compile flags they cost nothing per unit. One owner per flag set, the others reuse its
# header: a precompiled header only serves units compiled with the same flags and macros (clang
# refuses any other), so the service (Poco's macros), the core (its version macro) and the tests
# that carry the service's path have their own. Our own headers stay out: they change often, and
# every unit would then read the ones it does not include.
option(VARNIK_PRECOMPILED_HEADERS "Precompile the standard headers" ON)

set(VARNIK_STANDARD_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <limits> <map>
  <memory> <mutex> <optional> <set> <stdexcept> <string> <string_view> <utility> <vector>)

# With a precompiled header ccache must be told that its macros and time stamps are checked by
# the compiler.
if(VARNIK_PRECOMPILED_HEADERS AND CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()

# An empty unit for the owners that are not a library of their own.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled-owner.cpp CONTENT "")

# Units that read the standard headers themselves: with them precompiled, GCC 12 inlines their
# string copies in another order and then warns of a copy out of bounds that cannot happen
# (-Warray-bounds in char_traits.h); without, it does not. A unit that starts to show that
# warning after a change of its own goes here.
set(VARNIK_UNITS_WITHOUT_PRECOMPILED_HEADERS
  sql/CommandLog.cpp model/documents/RtfText.cpp database/model/DatabaseProjects.cpp
  database/model/DemoDatabase.cpp query/QueryTemplates.cpp)

# varnik_precompile_headers(<target> [REUSE <owner>] [header...])
# Precompiles the standard headers and the ones given for <target>, or takes <owner>'s.
function(varnik_precompile_headers target)
  if(NOT VARNIK_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REUSE" "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    get_target_property(sources ${target} SOURCES)
    foreach(unit ${VARNIK_UNITS_WITHOUT_PRECOMPILED_HEADERS})
      if("${PROJECT_SOURCE_DIR}/${unit}" IN_LIST sources)
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${unit} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endif()
  if(arg_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE})
  else()
    target_precompile_headers(${target} PRIVATE ${VARNIK_STANDARD_HEADERS} ${arg_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# The owner of the libraries' header: an object library with their flags and no macros.
if(VARNIK_PRECOMPILED_HEADERS)
  add_library(varnik_library_headers OBJECT ${PROJECT_BINARY_DIR}/precompiled-owner.cpp)
  target_compile_options(varnik_library_headers PRIVATE ${VARNIK_WARNINGS})
  varnik_precompile_headers(varnik_library_headers)
endif()
