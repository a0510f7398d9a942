target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HelpArtQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpArtQt.h
  ${CMAKE_CURRENT_LIST_DIR}/HelpFrontQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpFrontQt.h
  ${CMAKE_CURRENT_LIST_DIR}/HelpPageWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpPageWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/TutorialWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialWindow.h)
