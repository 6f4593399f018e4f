# Read by CTest (TEST_INCLUDE_FILES) before it runs anything: one test per
# GoogleTest suite of a test program, so that CTest runs the suites of every
# program side by side. The list comes from the program itself
# (--gtest_list_tests) and is kept beside it until the program changes.
# Set by the including file: GRD_PROGRAMME, GRD_NOM, GRD_LENTS (suites that
# are slow: labelled "slow", started first), GRD_ENVIRONNEMENT, GRD_DOSSIER.

set(grd_liste "${GRD_DOSSIER}/${GRD_NOM}_suites.txt")
set(grd_suites "")
if(EXISTS "${GRD_PROGRAMME}" AND NOT GRD_ENTIER)
  if(EXISTS "${grd_liste}" AND "${grd_liste}" IS_NEWER_THAN "${GRD_PROGRAMME}")
    file(STRINGS "${grd_liste}" grd_suites)
  else()
    execute_process(COMMAND "${GRD_PROGRAMME}" --gtest_list_tests
                    WORKING_DIRECTORY "${GRD_DOSSIER}" OUTPUT_VARIABLE grd_sortie
                    RESULT_VARIABLE grd_code ERROR_QUIET TIMEOUT 120)
    if(grd_code EQUAL 0)
      string(REPLACE "\n" ";" grd_lignes "${grd_sortie}")
      foreach(grd_ligne IN LISTS grd_lignes)
        # "Suite.", "Prefixe/Suite.  # TypeParam = ..." start a suite; the
        # indented lines below are its tests.
        if(grd_ligne MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
          list(APPEND grd_suites "${CMAKE_MATCH_1}")
        endif()
      endforeach()
      string(REPLACE ";" "\n" grd_texte "${grd_suites}")
      file(WRITE "${grd_liste}" "${grd_texte}\n")
    endif()
  endif()
endif()

if(NOT grd_suites)
  # Run whole (ENTIER), not built, or its start-up fails: the whole program
  # is one test (which then fails and shows why).
  add_test("${GRD_NOM}" "${GRD_PROGRAMME}" --gtest_brief=1)
  set_tests_properties("${GRD_NOM}" PROPERTIES ENVIRONMENT "${GRD_ENVIRONNEMENT}"
                       WORKING_DIRECTORY "${GRD_DOSSIER}" TIMEOUT 900 LABELS quick)
  return()
endif()

foreach(grd_suite IN LISTS grd_suites)
  set(grd_test "${GRD_NOM}.${grd_suite}")
  add_test("${grd_test}" "${GRD_PROGRAMME}" "--gtest_filter=${grd_suite}.*" --gtest_brief=1)
  list(FIND GRD_LENTS "${grd_suite}" grd_rang)
  if(grd_rang GREATER -1)
    set(grd_etiquette slow)
    set(grd_cout 1000)
  else()
    set(grd_etiquette quick)
    set(grd_cout 1)
  endif()
  set_tests_properties("${grd_test}" PROPERTIES ENVIRONMENT "${GRD_ENVIRONNEMENT}"
                       WORKING_DIRECTORY "${GRD_DOSSIER}" TIMEOUT 900
                       LABELS "${grd_etiquette};${GRD_NOM}" COST ${grd_cout})
endforeach()
