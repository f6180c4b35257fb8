# Scene flow, consent step, ads facade, analytics facade.
target_sources(skyswing_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdsManger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DontDestroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlyMe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoryStarter.cpp
)
