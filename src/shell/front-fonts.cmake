target_sources(trazalin_front PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FontsQt.cpp ${CMAKE_CURRENT_LIST_DIR}/FontsQt.h)
