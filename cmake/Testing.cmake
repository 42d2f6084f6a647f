# add_project_tests(<name> SOURCES <files...> LIBS <libs...> [WIDGETS])
# Builds one test program from the sources the calling folder writes out (its
# test files and their helpers, listed as a library lists its own, so a
# missing file stops the configuration) and registers each of its tests with
# CTest. WIDGETS links the shared widget-test main, which runs a QApplication
# on the offscreen platform; otherwise the core main runs a QCoreApplication
# (both in tests/support).
function(add_project_tests name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "add_project_tests(${name}): no SOURCES")
  endif()
  add_executable(${name} ${ARG_SOURCES})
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
