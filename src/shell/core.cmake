file(GLOB _shell_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _shell_src EXCLUDE REGEX ".*Window\\.cpp$|.*Widget\\.cpp$|.*Qt\\.cpp$")
target_sources(trazalin_core PRIVATE ${_shell_src})
