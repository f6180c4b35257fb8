# Home screen, daily gift, character selection.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GiftDate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeManger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyGift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/charcterSelector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chracterSwiper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeveloperPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeTypes.cpp
)
# The maker's developer pages on the two stores, opened by the more-games
# button: settings of each build.
set(SKYSWING_IOS_DEVELOPER_PAGE "https://apps.apple.com/developer/skyswing/id0000000000"
    CACHE STRING "The maker's developer page on the App Store")
set(SKYSWING_ANDROID_DEVELOPER_PAGE "https://play.google.com/store/apps/dev?id=0000000000000000000"
    CACHE STRING "The maker's developer page on Google Play")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/HomeManger.cpp PROPERTIES COMPILE_DEFINITIONS
  "SKYSWING_IOS_DEVELOPER_PAGE=\"${SKYSWING_IOS_DEVELOPER_PAGE}\";SKYSWING_ANDROID_DEVELOPER_PAGE=\"${SKYSWING_ANDROID_DEVELOPER_PAGE}\"")
# The gift's time shifts sit on a developer panel that release builds remove.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/DeveloperPanel.cpp PROPERTIES COMPILE_DEFINITIONS
  "SKYSWING_DEVELOPER_PANELS=$<IF:$<CONFIG:Release>,0,1>")
