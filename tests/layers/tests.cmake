# The layers: every include under src/ points to its own layer or a lower one,
# by the table src/layers.txt; and the check itself finds includes that point up.
add_test(NAME layers
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DTABLE=${CMAKE_SOURCE_DIR}/src/layers.txt
          -P ${CMAKE_SOURCE_DIR}/tools/check-layers.cmake)
add_test(NAME layers_check_finds_upward_includes
  COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/tools/check-layers.cmake
          -DHERE=${CMAKE_CURRENT_LIST_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/fixture_test.cmake)
