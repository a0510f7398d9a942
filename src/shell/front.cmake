target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FrontQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrontQt.h
  ${CMAKE_CURRENT_LIST_DIR}/TopLevelsQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopLevelsQt.h
  ${CMAKE_CURRENT_LIST_DIR}/PictureArtQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePainterQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasWidget.h
  ${CMAKE_CURRENT_LIST_DIR}/MesaWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MesaWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/ListingQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListingQt.h
  ${CMAKE_CURRENT_LIST_DIR}/UtilesWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilesWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/MenupriWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenupriWindow.h)
