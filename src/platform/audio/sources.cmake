target_sources(skyswing_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioEventTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MixerAudio.cpp
)
