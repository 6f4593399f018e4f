# How every library, test program and fuzz program of the project is built.
# New folders call grd_library / grd_test and get the same build for free:
# batched unity builds, one shared precompiled header per kind of target,
# the sanitizer and fuzzing flags of the build, per-suite test registration.

# ---- Unity builds: the .cpp of a target are compiled in batches, so the
# headers they share are parsed (and the precompiled header loaded) once per
# batch. By default a batch is the whole target (GRD_UNITY_BATCH 0): file-local
# names (static functions, anonymous namespaces) must therefore differ from
# one .cpp to another of the same folder. A target whose files still repeat
# such names says LOT n in its grd_library/grd_test line (n files a batch).
option(GRD_UNITY "Compile the sources of each library and test program in batches" ON)
set(GRD_UNITY_BATCH 0 CACHE STRING "Source files per unity batch (0: the whole target)")

function(grd_unite cible)
  if(GRD_UNITY)
    set(lot ${GRD_UNITY_BATCH})
    if(ARGV1 AND (lot EQUAL 0 OR ARGV1 LESS lot))
      set(lot ${ARGV1})
    endif()
    set_target_properties(${cible} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                              UNITY_BUILD_BATCH_SIZE ${lot})
  endif()
endfunction()

# ---- Precompiled headers: one for the libraries, one for the test
# programs, each built once and reused by every target of its kind (the
# flags of the reusing targets must match the ones they were built with).
set(GRD_PCH_BIBLIOTHEQUES
    <algorithm> <array> <atomic> <cstdint> <cstring> <functional> <map> <memory> <mutex>
    <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>)
set(GRD_PCH_TESTS ${GRD_PCH_BIBLIOTHEQUES} <gtest/gtest.h> <gmock/gmock.h>)
set(GRD_SOURCE_VIDE ${PROJECT_BINARY_DIR}/grd_pch_vide.cpp)
file(CONFIGURE OUTPUT ${GRD_SOURCE_VIDE} CONTENT "// Support of a shared precompiled header.\n")

# Flags only the libraries carry: in the sanitizer build, the fuzzer's
# coverage hooks (the fuzz programs link the libraries' objects). Only the
# libraries the fuzz programs link carry them (fuzz/CMakeLists.txt): the
# others would pay the instrumentation for nothing.
set(GRD_OPTIONS_BIBLIOTHEQUES "")
set(GRD_BIBLIOTHEQUES_FUZZ grd_platform grd_framework grd_values grd_engine)
if(GRD_ASAN AND GRD_FUZZ_CIBLES)
  list(APPEND GRD_OPTIONS_BIBLIOTHEQUES -fsanitize=fuzzer-no-link)
endif()

add_library(grd_pch_bibliotheques OBJECT ${GRD_SOURCE_VIDE})
target_compile_options(grd_pch_bibliotheques PRIVATE ${GRD_OPTIONS_BIBLIOTHEQUES})
target_precompile_headers(grd_pch_bibliotheques PRIVATE ${GRD_PCH_BIBLIOTHEQUES})

# A target whose dependencies bring flags of their own (Qt: -fPIC, its
# definitions) cannot use the shared header (a precompiled header made with
# other flags is refused): it goes without one, since its sources are one
# batch that parses the standard headers once anyway (a header of its own
# would cost that parse again, plus its loading).
function(grd_pch nom partage dependances)
  if(NOT dependances MATCHES "Qt6::|grd_ui")
    target_precompile_headers(${nom} REUSE_FROM ${partage})
  endif()
endfunction()

# grd_comme_bibliotheque(NAME): a target made outside grd_library (test
# doubles, tools, the test server) built as the libraries are: their
# precompiled header, one unity batch.
function(grd_comme_bibliotheque nom)
  grd_pch(${nom} grd_pch_bibliotheques "")
  grd_unite(${nom})
endfunction()

# grd_library(NAME DEPS ...): one OBJECT library per folder of src/, so that
# the module initialisation code of every unit is always linked in.
function(grd_library nom)
  cmake_parse_arguments(A "" "LOT" "DEPS;SEULEMENT;EXCLURE" ${ARGN})
  # By default every source of the folder; SEULEMENT names the ones taken,
  # EXCLURE the ones left out (two libraries sharing a folder).
  if(A_SEULEMENT)
    list(TRANSFORM A_SEULEMENT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(A_EXCLURE)
    list(TRANSFORM A_EXCLURE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE exclus)
    list(REMOVE_ITEM sources ${exclus})
  endif()
  add_library(${nom} OBJECT ${sources})
  target_include_directories(${nom} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${nom} PUBLIC ${A_DEPS})
  if(nom IN_LIST GRD_BIBLIOTHEQUES_FUZZ)
    target_compile_options(${nom} PRIVATE ${GRD_OPTIONS_BIBLIOTHEQUES})
  endif()
  grd_pch(${nom} grd_pch_bibliotheques "${A_DEPS}")
  grd_unite(${nom} ${A_LOT})
endfunction()

# grd_test(NAME [OWN_MAIN] SOURCES ... LIBS ... [LENTS suite ...]
#          [ENVIRONNEMENT VAR=valeur ...] [ENTIER]): one test
# program per library. OWN_MAIN: the sources bring their own main (a test
# program that must set up a toolkit before the tests run). CTest runs each
# GoogleTest suite of the program as a test of its own (in parallel); the
# suites named after LENTS (crash loops, killed processes) are labelled
# "slow" and started first. ENTIER: the program runs as one test (its suites
# depend on each other's state).
add_library(grd_pch_tests OBJECT ${GRD_SOURCE_VIDE})
target_link_libraries(grd_pch_tests PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(grd_pch_tests PRIVATE ${GRD_PCH_TESTS})

function(grd_test nom)
  cmake_parse_arguments(A "OWN_MAIN;ENTIER" "LOT" "SOURCES;LIBS;LENTS;ENVIRONNEMENT" ${ARGN})
  add_executable(${nom} ${A_SOURCES})
  target_link_libraries(${nom} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  if(NOT A_OWN_MAIN)
    target_link_libraries(${nom} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  grd_pch(${nom} grd_pch_tests "${A_LIBS}")
  grd_unite(${nom} ${A_LOT})
  if(A_ENTIER)
    set(entier ENTIER)
  else()
    set(entier "")
  endif()
  grd_enregistrer_suites(${nom} ${entier} LENTS ${A_LENTS} ENVIRONNEMENT ${A_ENVIRONNEMENT})
endfunction()

# The environment of every test: where the sources are (the test programs
# find their fixtures and generators there; it is not compiled in, so that
# two checkouts share their compiled objects) and the sanitizers' options.
set(GRD_ENVIRONNEMENT_TESTS
    "GRD_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "ASAN_OPTIONS=detect_leaks=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Per-suite registration: when CTest starts, GrdSuites.cmake asks each test
# program for its suites (--gtest_list_tests, a few milliseconds) and adds a
# few tests per program: each slow suite alone, the quick suites in at most
# GRD_TESTS_GROUPES groups (fewer process starts, which the sanitizer build
# pays dearly), and a check that every test of the program is run by exactly
# one of them. Nothing runs at build time.
set(GRD_TESTS_GROUPES 4 CACHE STRING
    "CTest tests the quick suites of a test program are grouped into (0: one per suite)")
function(grd_enregistrer_suites nom)
  cmake_parse_arguments(A "ENTIER" "" "LENTS;ENVIRONNEMENT" ${ARGN})
  set(inclusion ${CMAKE_CURRENT_BINARY_DIR}/${nom}_suites.cmake)
  file(GENERATE OUTPUT ${inclusion} CONTENT
"set(GRD_PROGRAMME \"$<TARGET_FILE:${nom}>\")
set(GRD_NOM \"${nom}\")
set(GRD_ENTIER \"${A_ENTIER}\")
set(GRD_LENTS \"${A_LENTS}\")
set(GRD_GROUPES \"${GRD_TESTS_GROUPES}\")
set(GRD_PARTITION \"${PROJECT_SOURCE_DIR}/cmake/GrdPartition.cmake\")
set(GRD_CMAKE \"${CMAKE_COMMAND}\")
set(GRD_ENVIRONNEMENT \"${GRD_ENVIRONNEMENT_TESTS};${A_ENVIRONNEMENT}\")
set(GRD_DOSSIER \"${CMAKE_CURRENT_BINARY_DIR}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/GrdSuites.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${inclusion})
endfunction()
