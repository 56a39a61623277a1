# Helpers shared by every folder's CMakeLists.txt.

set_property(GLOBAL PROPERTY GAME_LIBRARIES "")

# game_library(NAME src...): one static library per source folder; every one is linked
# whole into libgame.so so that exported natives survive.
function(game_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY GAME_LIBRARIES ${name})
endfunction()

function(game_shared_library)
    get_property(libs GLOBAL PROPERTY GAME_LIBRARIES)
    file(WRITE ${CMAKE_BINARY_DIR}/game_empty.cpp "// libgame.so is made of its folders' libraries.\n")
    add_library(game SHARED ${CMAKE_BINARY_DIR}/game_empty.cpp)
    target_link_libraries(game PRIVATE "-Wl,--whole-archive" ${libs} "-Wl,--no-whole-archive")
    foreach(lib ${libs})
        get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
        if(deps)
            target_link_libraries(game PRIVATE ${deps})
        endif()
    endforeach()
    target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# game_test(NAME SOURCES src... LIBS lib... [JVM]): a GoogleTest binary whose cases
# ctest runs one process each. JVM tests link libgame.so itself, so the library the
# Java side loads is the very one the test calls; they are labelled "jvm" and run
# outside the sanitizers.
function(game_test name)
    cmake_parse_arguments(T "JVM" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main Threads::Threads)
    if(T_JVM)
        target_link_libraries(${name} PRIVATE game jvm_support)
        gtest_discover_tests(${name} PROPERTIES LABELS jvm DISCOVERY_TIMEOUT 60)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
