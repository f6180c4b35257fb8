target_sources(skyswing_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HeadlessRunner.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowStub.cpp)
target_sources(skyswing_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OffscreenRenderer.cpp ${CMAKE_CURRENT_LIST_DIR}/Window.cpp)
