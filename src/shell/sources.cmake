# Scene flow, consent step, ads facade, analytics facade.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdsManger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellTypes.cpp
)
