target_sources(trazalin_front PRIVATE
  ${CMAKE_SOURCE_DIR}/src/app/QtHost.cpp
  ${CMAKE_SOURCE_DIR}/src/app/QtHost.h)
