target_sources(trazalin_front PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodePanelQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodePanelQt.h
  ${CMAKE_CURRENT_LIST_DIR}/ButtonFramesQt.cpp)

# The Show and Hide buttons' animation frames, drawn at build time beside the executable.
add_executable(trazalin_button_frames ${CMAKE_CURRENT_LIST_DIR}/ButtonFramesToolQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonFramesQt.cpp)
target_link_libraries(trazalin_button_frames PRIVATE trazalin_core Qt6::Gui)
set(_tz_button_frames derecha4b.gif der1.gif der2.gif der3.gif izq1.gif izq2.gif izq3.gif izq4.gif)
list(TRANSFORM _tz_button_frames PREPEND ${TRAZALIN_ASSET_DIR}/ OUTPUT_VARIABLE _tz_button_frame_files)
add_custom_command(
  OUTPUT ${_tz_button_frame_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:trazalin_button_frames> ${TRAZALIN_ASSET_DIR}
  DEPENDS trazalin_button_frames
  COMMENT "Drawing the code panel's button frames"
  VERBATIM)
add_custom_target(trazalin_button_frames_files ALL DEPENDS ${_tz_button_frame_files})
