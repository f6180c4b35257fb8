target_sources(skyswing_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Window.cpp)
