file(GLOB _pseudocode_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _pseudocode_src EXCLUDE REGEX ".*Window\\.cpp$|.*Dialog\\.cpp$|.*Qt\\.cpp$")
target_sources(trazalin_core PRIVATE ${_pseudocode_src})
