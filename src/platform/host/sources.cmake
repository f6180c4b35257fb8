target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunOptions.cpp
)
if(EMSCRIPTEN)
  target_sources(skyswing_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web/WebHost.cpp)
endif()
target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowHost.cpp
)
