# Home screen, daily gift, character selection.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GiftDate.cpp
)
