# add_project_tests(<name> LIBS <libs...> [WIDGETS])
# Builds one test program from every *.cpp in the calling folder and registers
# each of its tests with CTest. WIDGETS links the shared widget-test main, which
# runs a QApplication on the offscreen platform; otherwise gtest_main is used.
function(add_project_tests name)
  cmake_parse_arguments(ARG "WIDGETS" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
  if(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE test_main_widgets)
  else()
    target_link_libraries(${name} PRIVATE test_main_core)
  endif()
  target_compile_definitions(${name} PRIVATE
    TEST_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TOOLS_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  # NO_PRETTY_VALUES: a parameterised test is named by its case name (or
  # index), not by a print of its parameter, which for a struct is a byte
  # dump of hundreds of characters that CTest pads every result line to.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
