target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodePanelQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodePanelQt.h)
