# One GoogleTest executable per "*Test.cpp" of a test folder, linked with the given libraries
# and the shared test support, so a broken or slow area does not hold up the others.
# GTest's targets are imported per directory: this scope needs its own look-up.
find_package(GTest REQUIRED)
include(GoogleTest)
function(varnik_add_test_folder folder)
  file(GLOB test_sources CONFIGURE_DEPENDS ${folder}/*Test.cpp)
  file(RELATIVE_PATH relative_folder ${PROJECT_SOURCE_DIR} ${folder})
  foreach(test_source ${test_sources})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(${test_name} ${test_source})
    target_link_libraries(${test_name} PRIVATE ${ARGN} varnik_test_support GTest::gtest_main)
    target_compile_options(${test_name} PRIVATE ${VARNIK_WARNINGS})
    set_target_properties(${test_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${relative_folder})
    # Starts the real executable.
    if(test_name MATCHES "IntegrationTest$")
      target_compile_definitions(${test_name} PRIVATE VARNIK_SERVICE_EXE="$<TARGET_FILE:VarnikService>")
      add_dependencies(${test_name} VarnikService)
    endif()
    # Tests on the engine servers of scripts/test.sh never share a server at once: any test that
    # includes a test-support header for engines or databases (EngineServers.h,
    # ModelTestDatabase.h, a library's own database fixture) takes the lock.
    file(READ ${test_source} test_text)
    if(test_text MATCHES "#include \"[a-z]+/tests/support/[A-Za-z]*(Engine|Database)[A-Za-z]*\.h\"")
      gtest_discover_tests(${test_name} DISCOVERY_MODE PRE_TEST PROPERTIES RESOURCE_LOCK engine_servers)
    else()
      gtest_discover_tests(${test_name} DISCOVERY_MODE PRE_TEST)
    endif()
  endforeach()
endfunction()
