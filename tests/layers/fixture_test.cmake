# The layer check run over a small tree: it must fail, naming exactly the
# includes that point up (a core file including a front header of its own
# folder among them) and the folder the table does not place.
#   cmake -DCHECK=<check-layers.cmake> -DHERE=<this folder> -P fixture_test.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSRC=${HERE}/fixture/src -DTABLE=${HERE}/fixture/layers.txt -P ${CHECK}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree whose includes point up:\n${_out}${_err}")
endif()
string(REGEX MATCHALL "layers: [^\n]*[a-z0-9.\"]\n" _found "${_out}${_err}")
list(FILTER _found EXCLUDE REGEX "an include points up")
string(REPLACE ";" "" _found "${_found}")
file(READ ${HERE}/expected.txt _expected)
if(NOT _found STREQUAL _expected)
  message(FATAL_ERROR "the check reported\n${_found}\ninstead of\n${_expected}")
endif()
