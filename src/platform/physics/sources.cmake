target_sources(skyswing_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PhysicsTypes.cpp ${CMAKE_CURRENT_LIST_DIR}/PhysicsStub.cpp)
