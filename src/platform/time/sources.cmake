target_sources(skyswing_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Scheduler.cpp ${CMAKE_CURRENT_LIST_DIR}/RoutineFrames.cpp)
