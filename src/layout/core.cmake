file(GLOB _layout_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _layout_src EXCLUDE REGEX ".*Window\\.cpp$|.*Dialog\\.cpp$|.*Qt\\.cpp$")
target_sources(trazalin_core PRIVATE ${_layout_src})
