target_sources(skyswing_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Input.cpp ${CMAKE_CURRENT_LIST_DIR}/InputScript.cpp)
