# Character controller, towers and triggers, camera and background.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundMove.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CityPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutofTheScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TowerScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TowerTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flowPlayer.cpp
)
