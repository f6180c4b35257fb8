target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PicturePrep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrepareScenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RightToLeftLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftRaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortingLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Strip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SvgPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Trail.cpp
)
