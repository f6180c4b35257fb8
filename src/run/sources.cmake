# The run manager and the continue countdown.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Counter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GemOffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Manger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scoring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TowerField.cpp
)
