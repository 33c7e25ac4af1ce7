# One GoogleTest executable per "*Test.cpp" of a test folder, linked with the given libraries
# and the shared test support, so a broken or slow area does not hold up the others.
function(varnik_add_test_folder folder)
  file(GLOB test_sources CONFIGURE_DEPENDS ${folder}/*Test.cpp)
  foreach(test_source ${test_sources})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(${test_name} ${test_source})
    target_link_libraries(${test_name} PRIVATE ${ARGN} varnik_test_support GTest::gtest_main)
    target_compile_options(${test_name} PRIVATE ${VARNIK_WARNINGS})
    gtest_discover_tests(${test_name} DISCOVERY_MODE PRE_TEST)
  endforeach()
endfunction()
