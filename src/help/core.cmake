file(GLOB _help_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _help_src EXCLUDE REGEX ".*Window\\.cpp$|.*Dialog\\.cpp$|.*Qt\\.cpp$")
target_sources(trazalin_core PRIVATE ${_help_src})
