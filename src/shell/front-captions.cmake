target_sources(trazalin_front PRIVATE ${CMAKE_CURRENT_LIST_DIR}/InstructionEditorWindow.cpp)
target_sources(trazalin_front PRIVATE ${CMAKE_CURRENT_LIST_DIR}/InstructionEditorInPlaceQt.cpp)
