target_sources(trazalin_front PRIVATE
  ${CMAKE_SOURCE_DIR}/src/platform/QtHost.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/QtHost.h)
