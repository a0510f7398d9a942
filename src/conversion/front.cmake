target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConversionWindowsQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConversionWindowsQt.h)
