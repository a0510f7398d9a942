file(GLOB _canvas_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(trazalin_core PRIVATE ${_canvas_src})
