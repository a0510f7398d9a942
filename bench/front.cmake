# The benchmark of the program's actions through its windows (offscreen).
if(TRAZALIN_BUILD_FRONT)
  add_executable(trazalin_front_bench ${CMAKE_SOURCE_DIR}/bench/front/front_bench.cpp)
  target_link_libraries(trazalin_front_bench PRIVATE trazalin_front)
  target_include_directories(trazalin_front_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
endif()
