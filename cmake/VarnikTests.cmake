# One GoogleTest executable per library test folder, not one per "*Test.cpp": every executable
# carries the whole library stack it links, so one per file multiplied the build folder about
# thirtyfold. CTest still runs each test in a process of its own (gtest discovery), under the
# names Suite.Name, so a crashing test takes no other with it.
#
# A folder's files are split by what CTest must know of their tests, since a discovered test
# takes the properties of its whole executable:
#   <Lib>Tests             the rest, run in parallel
#   <Lib>EngineTests       files that use the engine servers: never two at once on one set of them
#   <Lib>IntegrationTests  "*IntegrationTest.cpp", which start the real VarnikService
#   <Lib>SerialTests       the files named after SERIAL, each test run alone
# Files named after ALONE also get an executable of their own, named after the file and left out
# of the default build and of CTest, for a run with other compiler flags (scripts/asan-reload.sh).
#
# GTest's targets are imported per directory: this scope needs its own look-up.
find_package(GTest REQUIRED)
include(GoogleTest)

# The tests' own code unoptimised: it is mostly assertions, runs once, and compiled in about half
# the time; the libraries it calls keep their optimisation.
set(VARNIK_TEST_OPTIONS ${VARNIK_WARNINGS} -O0)

# The owner of the test executables' precompiled header (the standard headers and GoogleTest),
# compiled as they are. The integration tests carry one macro more and precompile their own.
if(VARNIK_PRECOMPILED_HEADERS)
  add_library(varnik_test_headers OBJECT ${PROJECT_BINARY_DIR}/precompiled-owner.cpp)
  # The macros of varnik_test_support, which itself takes this header.
  target_link_libraries(varnik_test_headers PRIVATE GTest::gtest)
  target_compile_definitions(varnik_test_headers PRIVATE VARNIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(varnik_test_headers PRIVATE ${VARNIK_TEST_OPTIONS})
  varnik_precompile_headers(varnik_test_headers <gtest/gtest.h>)
endif()

function(varnik_add_test_executable name kind sources libraries)
  add_executable(${name} ${ARGN} ${sources})
  target_link_libraries(${name} PRIVATE ${libraries} varnik_test_support GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${VARNIK_TEST_OPTIONS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${test_output_folder})
  # Integration tests start the real service.
  if(kind STREQUAL "Integration")
    target_compile_definitions(${name} PRIVATE VARNIK_SERVICE_EXE="$<TARGET_FILE:VarnikService>")
    add_dependencies(${name} VarnikService)
    varnik_precompile_headers(${name} <gtest/gtest.h>)
  else()
    varnik_precompile_headers(${name} REUSE varnik_test_headers)
  endif()
endfunction()

# varnik_add_test_folder(<folder> [LIBRARIES lib...] [SERIAL file...] [ALONE file...])
# with files named without ".cpp".
function(varnik_add_test_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;SERIAL;ALONE")
  file(GLOB test_sources CONFIGURE_DEPENDS ${folder}/*Test.cpp)
  file(RELATIVE_PATH relative_folder ${PROJECT_SOURCE_DIR} ${folder})
  set(test_output_folder ${PROJECT_BINARY_DIR}/${relative_folder})
  get_filename_component(library_folder ${folder} DIRECTORY)
  get_filename_component(library_name ${library_folder} NAME)
  string(SUBSTRING ${library_name} 0 1 first_letter)
  string(TOUPPER ${first_letter} first_letter)
  string(SUBSTRING ${library_name} 1 -1 other_letters)
  set(prefix ${first_letter}${other_letters})

  # "Unit" files go into the executable without a suffix.
  set(kinds Unit Engine Integration Serial)
  foreach(kind ${kinds})
    set(sources_${kind} "")
  endforeach()
  foreach(test_source ${test_sources})
    get_filename_component(test_name ${test_source} NAME_WE)
    file(READ ${test_source} test_text)
    if(test_name MATCHES "IntegrationTest$")
      set(kind Integration)
    elseif(test_name IN_LIST arg_SERIAL)
      set(kind Serial)
    # Any test that includes a test-support header for engines or databases (EngineServers.h,
    # ModelTestDatabase.h, a library's own database fixture) uses the engine servers.
    elseif(test_text MATCHES "#include \"[a-z]+/tests/support/[A-Za-z]*(Engine|Database)[A-Za-z]*\.h\"")
      set(kind Engine)
    else()
      set(kind Unit)
    endif()
    list(APPEND sources_${kind} ${test_source})
    string(REPLACE Unit "" suffix ${kind})
    set_property(GLOBAL PROPERTY VARNIK_TEST_TARGET_${test_name} ${prefix}${suffix}Tests)
    if(test_name IN_LIST arg_ALONE)
      varnik_add_test_executable(${test_name} ${kind} ${test_source} "${arg_LIBRARIES}" EXCLUDE_FROM_ALL)
    endif()
  endforeach()

  foreach(kind ${kinds})
    if(NOT sources_${kind})
      continue()
    endif()
    string(REPLACE Unit "" suffix ${kind})
    set(target ${prefix}${suffix}Tests)
    varnik_add_test_executable(${target} ${kind} "${sources_${kind}}" "${arg_LIBRARIES}")
    if(kind STREQUAL "Engine")
      # Two tests never run at once on one set of engine servers: each takes one of the sets
      # scripts/test.sh starts (a CTest resource), or the build's lock file where no sets are
      # given. The launcher picks the set; GoogleTest's discovery runs through it too.
      set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
        "${PROJECT_SOURCE_DIR}/cmake/engine-servers-launcher.sh;${PROJECT_BINARY_DIR}/engine-servers.lock")
      # They are the run's longest chain: a clone's first run, which has no measured times yet,
      # starts them first by this cost.
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES RESOURCE_GROUPS engine_servers:1 COST 10)
    elseif(kind STREQUAL "Serial")
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES RUN_SERIAL TRUE)
    else()
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
    endif()
  endforeach()
endfunction()

# Extra libraries for the tests of one file, linked into whichever executable holds it (and into
# its own, where it has one).
function(varnik_link_test_file test_name)
  get_property(target GLOBAL PROPERTY VARNIK_TEST_TARGET_${test_name})
  if(NOT target)
    message(FATAL_ERROR "no test file ${test_name}")
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(TARGET ${test_name})
    target_link_libraries(${test_name} PRIVATE ${ARGN})
  endif()
endfunction()
