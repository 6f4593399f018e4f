# Checks that the CTest tests of a test program (GrdSuites.cmake) run each of
# its GoogleTest tests exactly once: the program lists its tests, then the
# tests each filter selects (by GoogleTest's own matching); both lists must
# hold the same names. Fails naming the tests left out or run twice.
#   cmake -DPROGRAMME=... -DFILTRES=<file, one filter a line> -P GrdPartition.cmake

# The "Suite.Test" names the program lists (with a filter, when given).
function(grd_lister resultat)
  execute_process(COMMAND "${PROGRAMME}" --gtest_list_tests ${ARGN}
                  OUTPUT_VARIABLE sortie RESULT_VARIABLE code TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${PROGRAMME} --gtest_list_tests ${ARGN}: code ${code}")
  endif()
  string(REPLACE ";" "\\;" sortie "${sortie}")
  string(REPLACE "\n" ";" lignes "${sortie}")
  set(noms "")
  set(suite "")
  foreach(ligne IN LISTS lignes)
    if(ligne MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(ligne MATCHES "^  ([^ ]+)")
      list(APPEND noms "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${resultat} "${noms}" PARENT_SCOPE)
endfunction()

grd_lister(tous)
file(STRINGS "${FILTRES}" filtres)
set(choisis "")
foreach(filtre IN LISTS filtres)
  grd_lister(noms "--gtest_filter=${filtre}")
  list(APPEND choisis ${noms})
endforeach()

list(LENGTH tous nombre_tous)
list(LENGTH choisis nombre_choisis)
list(SORT tous)
list(SORT choisis)
if(NOT tous STREQUAL choisis)
  set(absents ${tous})
  if(choisis)
    list(REMOVE_ITEM absents ${choisis})
  endif()
  set(doubles ${choisis})
  list(REMOVE_DUPLICATES doubles)
  foreach(nom IN LISTS doubles)
    list(FIND choisis "${nom}" premier)
    list(REMOVE_AT choisis ${premier})
  endforeach()
  list(REMOVE_DUPLICATES choisis)
  message(FATAL_ERROR "${PROGRAMME}: ${nombre_tous} tests, ${nombre_choisis} run by the CTest tests.\n"
                      "Run by none: ${absents}\nRun more than once: ${choisis}")
endif()
message(STATUS "${nombre_tous} tests, each run by exactly one CTest test")
