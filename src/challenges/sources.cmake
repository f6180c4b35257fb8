# The challenge catalogue and the challenge bookkeeping.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChallengeBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChallengeTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyChalenge.cpp
)
