# Lists the tests of every test executable (ESEGUIBILI, separated by ";") and
# fails on a parameterised case that shows as its bytes, whole or in part
# ("GetParam() = 40-byte object <...>", a tuple's "(40-byte object <...>,
# true)"): such a case names itself neither in the list nor beside its
# failure. Give its table a printer or a name generator (tests/support/NomeCaso.h).
set(senza_nome "")
foreach(eseguibile IN LISTS ESEGUIBILI)
  get_filename_component(nome "${eseguibile}" NAME)
  execute_process(COMMAND ${eseguibile} --gtest_list_tests OUTPUT_VARIABLE elenco RESULT_VARIABLE esito
                  ERROR_QUIET)
  if(NOT esito EQUAL 0)
    list(APPEND senza_nome "${nome}: the test list failed (${esito})")
    continue()
  endif()
  set(gruppo "")
  string(REPLACE "\n" ";" righe "${elenco}")
  foreach(riga IN LISTS righe)
    if(riga MATCHES "^([^ ].*)$")
      set(gruppo "${CMAKE_MATCH_1}")
    elseif(riga MATCHES "^  ([^ /]+)/[^ ]*  # GetParam\\(\\) = .*[0-9]+-byte object")
      list(APPEND senza_nome "${nome}: ${gruppo}${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
if(senza_nome)
  list(REMOVE_DUPLICATES senza_nome)
  foreach(riga IN LISTS senza_nome)
    message(NOTICE "  ${riga}")
  endforeach()
  message(FATAL_ERROR "These tables of cases show their cases as bytes.")
endif()
