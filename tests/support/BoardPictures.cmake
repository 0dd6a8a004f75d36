# The board pictures of the tests and the benchmarks: parsing, drawing and the board's layout;
# the exhaustive search of short forced lines and the exact endgame solver with gravity that
# check the computer player, and the endgames they are checked on.
# Included by both, so that either builds without the other.
if(NOT TARGET test_support)
    add_library(test_support STATIC
        ${CMAKE_CURRENT_LIST_DIR}/AsciiBoard.h ${CMAKE_CURRENT_LIST_DIR}/AsciiBoard.cpp
        ${CMAKE_CURRENT_LIST_DIR}/BoardLayout.h ${CMAKE_CURRENT_LIST_DIR}/ClaimRule.h ${CMAKE_CURRENT_LIST_DIR}/EnginePositions.h
        ${CMAKE_CURRENT_LIST_DIR}/ForcedWins.h ${CMAKE_CURRENT_LIST_DIR}/ForcedWins.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FillUpSolver.h ${CMAKE_CURRENT_LIST_DIR}/FillUpSolver.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Endgames.h ${CMAKE_CURRENT_LIST_DIR}/Endgames.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ForcedPositions.h ${CMAKE_CURRENT_LIST_DIR}/ForcedPositions.cpp)
    target_include_directories(test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(test_support PUBLIC engine Qt6::Core)
    pelvar_warnings(test_support)
endif()
