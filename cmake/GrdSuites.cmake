# Read by CTest (TEST_INCLUDE_FILES) before it runs anything: the GoogleTest
# suites of a test program become a few CTest tests that run side by side.
# The list comes from the program itself (--gtest_list_tests) and is kept
# beside it until the program changes.
#
# Every process start pays the program's static initialisation and, in the
# sanitizer build, the sanitizers' set-up and the leak check at exit: the
# quick suites are therefore run in groups, at most GRD_GROUPES a program,
# each a run of consecutive suites (the order the whole program runs them
# in) of about the same number of tests. A slow suite (GRD_LENTS) runs alone,
# labelled "slow", and is started first. A group is named after its first
# and last suite; its output names each test as it starts and each failed
# one at the end; `ctest -N -V` shows its filter. Every suite lands in
# exactly one test: the test <program>.partition checks it, with the
# program's own filter, test by test.
#
# Set by the including file: GRD_PROGRAMME, GRD_NOM, GRD_ENTIER, GRD_LENTS,
# GRD_GROUPES (0: one test per suite), GRD_ENVIRONNEMENT, GRD_DOSSIER,
# GRD_PARTITION (the checking script), GRD_CMAKE (the cmake that runs it).

# "Suite tests" lines: each suite, in the order the program runs them, and
# its number of tests.
set(grd_liste "${GRD_DOSSIER}/${GRD_NOM}_suites.txt")
set(grd_lignes_suites "")
if(EXISTS "${GRD_PROGRAMME}" AND NOT GRD_ENTIER)
  if(EXISTS "${grd_liste}" AND "${grd_liste}" IS_NEWER_THAN "${GRD_PROGRAMME}")
    file(STRINGS "${grd_liste}" grd_lignes_suites)
    # A list kept by an older build holds the names alone: made again.
    foreach(grd_ligne IN LISTS grd_lignes_suites)
      if(NOT grd_ligne MATCHES "^[^ ]+ [0-9]+$")
        set(grd_lignes_suites "")
        break()
      endif()
    endforeach()
  endif()
  if(NOT grd_lignes_suites)
    execute_process(COMMAND "${GRD_PROGRAMME}" --gtest_list_tests
                    WORKING_DIRECTORY "${GRD_DOSSIER}" OUTPUT_VARIABLE grd_sortie
                    RESULT_VARIABLE grd_code ERROR_QUIET TIMEOUT 120)
    if(grd_code EQUAL 0)
      string(REPLACE "\n" ";" grd_lignes "${grd_sortie}")
      set(grd_suite "")
      foreach(grd_ligne IN LISTS grd_lignes)
        # "Suite.", "Prefixe/Suite.  # TypeParam = ..." start a suite; the
        # indented lines below are its tests.
        if(grd_ligne MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
          if(grd_suite)
            list(APPEND grd_lignes_suites "${grd_suite} ${grd_nombre}")
          endif()
          set(grd_suite "${CMAKE_MATCH_1}")
          set(grd_nombre 0)
        elseif(grd_suite AND grd_ligne MATCHES "^  [^ ]")
          math(EXPR grd_nombre "${grd_nombre} + 1")
        endif()
      endforeach()
      if(grd_suite)
        list(APPEND grd_lignes_suites "${grd_suite} ${grd_nombre}")
      endif()
      string(REPLACE ";" "\n" grd_texte "${grd_lignes_suites}")
      file(WRITE "${grd_liste}" "${grd_texte}\n")
    endif()
  endif()
endif()

if(NOT grd_lignes_suites)
  # Run whole (ENTIER), not built, or its start-up fails: the whole program
  # is one test (which then fails and shows why).
  add_test("${GRD_NOM}" "${GRD_PROGRAMME}" --gtest_brief=1)
  set_tests_properties("${GRD_NOM}" PROPERTIES ENVIRONMENT "${GRD_ENVIRONNEMENT}"
                       WORKING_DIRECTORY "${GRD_DOSSIER}" TIMEOUT 900 LABELS quick)
  return()
endif()

function(grd_ajouter_test nom filtre etiquette cout)
  add_test("${nom}" "${GRD_PROGRAMME}" "--gtest_filter=${filtre}")
  set_tests_properties("${nom}" PROPERTIES ENVIRONMENT "${GRD_ENVIRONNEMENT}"
                       WORKING_DIRECTORY "${GRD_DOSSIER}" TIMEOUT 900
                       LABELS "${etiquette};${GRD_NOM}" COST ${cout})
endfunction()

# The slow suites alone; the others, with their number of tests.
set(grd_filtres "")
set(grd_rapides "")
set(grd_poids "")
set(grd_total 0)
foreach(grd_ligne IN LISTS grd_lignes_suites)
  string(REGEX MATCH "^([^ ]+) ([0-9]+)$" grd_ok "${grd_ligne}")
  set(grd_suite "${CMAKE_MATCH_1}")
  set(grd_nombre "${CMAKE_MATCH_2}")
  list(FIND GRD_LENTS "${grd_suite}" grd_rang)
  if(grd_rang GREATER -1 OR NOT GRD_GROUPES GREATER 0)
    if(grd_rang GREATER -1)
      grd_ajouter_test("${GRD_NOM}.${grd_suite}" "${grd_suite}.*" slow 1000)
    else()
      grd_ajouter_test("${GRD_NOM}.${grd_suite}" "${grd_suite}.*" quick 1)
    endif()
    list(APPEND grd_filtres "${grd_suite}.*")
  else()
    list(APPEND grd_rapides "${grd_suite}")
    list(APPEND grd_poids "${grd_nombre}")
    math(EXPR grd_total "${grd_total} + ${grd_nombre}")
  endif()
endforeach()

# The quick suites cut into at most GRD_GROUPES runs of consecutive suites:
# a suite goes to the group its middle test falls in when the program's
# tests are shared out evenly. A group of many tests costs more, so that
# CTest starts it earlier (after the slow suites).
if(grd_rapides)
  # A small program needs fewer: a group holds about 20 tests at least.
  math(EXPR grd_groupes "${grd_total} / 20")
  if(grd_groupes GREATER GRD_GROUPES)
    set(grd_groupes ${GRD_GROUPES})
  elseif(grd_groupes LESS 1)
    set(grd_groupes 1)
  endif()
  if(grd_total LESS 1)
    set(grd_total 1)
  endif()
  list(LENGTH grd_rapides grd_n)
  math(EXPR grd_dernier "${grd_n} - 1")
  # Each group as "first|last|filter|tests".
  set(grd_faits "")
  set(grd_cumul 0)
  set(grd_groupe_courant -1)
  foreach(grd_i RANGE ${grd_dernier})
    list(GET grd_rapides ${grd_i} grd_suite)
    list(GET grd_poids ${grd_i} grd_nombre)
    math(EXPR grd_groupe "(2 * ${grd_cumul} + ${grd_nombre}) * ${grd_groupes} / (2 * ${grd_total})")
    if(grd_groupe GREATER_EQUAL grd_groupes)
      math(EXPR grd_groupe "${grd_groupes} - 1")
    endif()
    if(NOT grd_groupe EQUAL grd_groupe_courant)
      if(grd_groupe_courant GREATER -1)
        list(APPEND grd_faits "${grd_premiere}|${grd_derniere}|${grd_filtre}|${grd_tests_groupe}")
      endif()
      set(grd_groupe_courant ${grd_groupe})
      set(grd_premiere "${grd_suite}")
      set(grd_filtre "${grd_suite}.*")
      set(grd_tests_groupe 0)
    else()
      string(APPEND grd_filtre ":${grd_suite}.*")
    endif()
    set(grd_derniere "${grd_suite}")
    math(EXPR grd_tests_groupe "${grd_tests_groupe} + ${grd_nombre}")
    math(EXPR grd_cumul "${grd_cumul} + ${grd_nombre}")
  endforeach()
  list(APPEND grd_faits "${grd_premiere}|${grd_derniere}|${grd_filtre}|${grd_tests_groupe}")

  foreach(grd_fait IN LISTS grd_faits)
    string(REPLACE "|" ";" grd_fait "${grd_fait}")
    list(GET grd_fait 0 grd_premiere)
    list(GET grd_fait 1 grd_derniere)
    list(GET grd_fait 2 grd_filtre)
    list(GET grd_fait 3 grd_tests_groupe)
    if(grd_premiere STREQUAL grd_derniere)
      set(grd_nom "${GRD_NOM}.${grd_premiere}")
    else()
      set(grd_nom "${GRD_NOM}.${grd_premiere}..${grd_derniere}")
    endif()
    math(EXPR grd_cout "${grd_tests_groupe} + 1")
    if(grd_cout GREATER 999)
      set(grd_cout 999)
    endif()
    grd_ajouter_test("${grd_nom}" "${grd_filtre}" quick ${grd_cout})
    list(APPEND grd_filtres "${grd_filtre}")
  endforeach()
endif()

# The filters of this program's tests, one a line, for the partition check.
string(REPLACE ";" "\n" grd_texte "${grd_filtres}")
file(WRITE "${GRD_DOSSIER}/${GRD_NOM}_filtres.txt" "${grd_texte}\n")
add_test("${GRD_NOM}.partition" "${GRD_CMAKE}" "-DPROGRAMME=${GRD_PROGRAMME}"
         "-DFILTRES=${GRD_DOSSIER}/${GRD_NOM}_filtres.txt" -P "${GRD_PARTITION}")
set_tests_properties("${GRD_NOM}.partition" PROPERTIES ENVIRONMENT "${GRD_ENVIRONNEMENT}"
                     WORKING_DIRECTORY "${GRD_DOSSIER}" TIMEOUT 300 LABELS "quick;${GRD_NOM}")
