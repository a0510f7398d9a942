target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodeViewQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodeViewQt.h
  ${CMAKE_CURRENT_LIST_DIR}/LanguageArtQt.h)
