# Pictures drawn by code at build time and written beside the executable, and
# the benchmark of canvas painting, which needs the Qt front.
add_executable(trazalin_pictures
  ${CMAKE_SOURCE_DIR}/tools/pictures.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/PictureArtQt.cpp
  ${CMAKE_SOURCE_DIR}/src/help/HelpArtQt.cpp)
target_include_directories(trazalin_pictures PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(trazalin_pictures PRIVATE trazalin_core Qt6::Gui)

set(_tz_pictures
  TRABAJO.BMP TRABAJOR.BMP MIENTRA.BMP MIENTRAR.BMP REPETIR.BMP REPETIRR.BMP
  SI_ENTON.BMP si_entor.bmp FIN.BMP finr.bmp INICIO.BMP inicior.bmp
  CASOS.bmp CASOSR.bmp FOR.BMP FORR.BMP
  acondic.bmp)
list(TRANSFORM _tz_pictures PREPEND ${TRAZALIN_ASSET_DIR}/ OUTPUT_VARIABLE _tz_picture_files)
add_custom_command(
  OUTPUT ${_tz_picture_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:trazalin_pictures> ${TRAZALIN_ASSET_DIR}
  DEPENDS trazalin_pictures
  COMMENT "Drawing the palette bitmaps"
  VERBATIM)
add_custom_target(trazalin_pictures_files ALL DEPENDS ${_tz_picture_files})
add_dependencies(trazalin trazalin_pictures_files)

# bench/paint_bench.cpp paints with the front: link the benchmark program with it
# once the top file has made it. The front tests drive the windows with Qt Test.
find_package(Qt6 QUIET COMPONENTS Test)
function(_tz_link_bench_with_front)
  if(TARGET front_tests AND TARGET Qt6::Test)
    target_link_libraries(front_tests PRIVATE Qt6::Test)
  endif()
  if(TARGET trazalin_bench)
    target_link_libraries(trazalin_bench PRIVATE trazalin_front)
    if(TARGET benchmark::benchmark_main)
      target_link_libraries(trazalin_bench PRIVATE benchmark::benchmark_main)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tz_link_bench_with_front)
