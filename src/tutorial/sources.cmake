# The scripted tutorial and the small visual helpers.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChangeSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSorter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardFx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tutor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/destroyAfter.cpp
)
