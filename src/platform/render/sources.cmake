target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Strip.cpp
)
