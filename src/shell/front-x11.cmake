# Window hints on X11, through the connection Qt's xcb platform opened.
target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WindowHintsQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowHintsQt.h
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlansQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlansQt.h)
find_library(TRAZALIN_XCB_LIBRARY xcb REQUIRED)
find_path(TRAZALIN_XCB_INCLUDE xcb/xcb.h REQUIRED)
target_include_directories(trazalin_front PRIVATE ${TRAZALIN_XCB_INCLUDE})
target_link_libraries(trazalin_front PUBLIC ${TRAZALIN_XCB_LIBRARY})
