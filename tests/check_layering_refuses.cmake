# The layering check refuses what it should: runs it on a tree with one fault
# of each kind (tests/headless/fixtures/layering) and expects each named.
#
#   cmake -DCHECK=<check_layering.cmake> -DTREE=<bad tree> -P check_layering_refuses.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${TREE} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with faults:\n${out}")
endif()
foreach(needle "game/core/Bad.cpp: #include \"engine/src/world_impl.h\""
               "app/src/bad.h: #include \"../../engine/src/services_internal.h\""
               "app/src/bare.cpp: #include \"ui_internal.h\""
               "game/Backend.h: #include <sqlite3.h>")
  string(FIND "${out}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not name ${needle}:\n${out}")
  endif()
endforeach()
string(FIND "${out}" "Good" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layering check refused a good file:\n${out}")
endif()
