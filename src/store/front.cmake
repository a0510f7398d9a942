target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProjectDialogWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectDialogWindow.h)
