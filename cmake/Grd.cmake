# grd_library(NAME DIR DEPS...): one OBJECT library per folder of src/, so that
# the module initialisation code of every unit is always linked in.
function(grd_library nom)
  cmake_parse_arguments(A "" "" "DEPS;PCH" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${nom} OBJECT ${sources})
  target_include_directories(${nom} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${nom} PUBLIC ${A_DEPS})
  if(A_PCH)
    target_precompile_headers(${nom} PRIVATE ${A_PCH})
  endif()
endfunction()

# grd_test(NAME [OWN_MAIN] SOURCES... LIBS ...): one test executable per
# library. OWN_MAIN: the sources bring their own main (a test program that
# must set up a toolkit before the tests run).
function(grd_test nom)
  cmake_parse_arguments(A "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nom} ${A_SOURCES})
  target_link_libraries(${nom} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  if(NOT A_OWN_MAIN)
    target_link_libraries(${nom} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${nom} PRIVATE GRD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # GoogleTest and the standard headers every test file includes, parsed
  # once per test program instead of once per file.
  target_precompile_headers(${nom} PRIVATE <gtest/gtest.h> <string> <vector> <map> <memory> <functional> <algorithm>)
  add_test(NAME ${nom} COMMAND ${nom} --gtest_brief=1)
  set_tests_properties(${nom} PROPERTIES
    ENVIRONMENT "GRD_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT 900 LABELS quick)
endfunction()
