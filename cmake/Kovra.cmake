# Small helpers that keep every folder's CMakeLists.txt a few lines long.

# Adds every direct child folder of DIR that has a CMakeLists.txt. Targets refer to each other
# by name, so the order does not matter.
function(kovra_add_subdirectories dir)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()

# kovra_library(NAME [HEADLESS] SOURCES ... [DEPENDS ...]) -> static library kovra_NAME.
# Headers are included as "folder/file.h" from src/; the generated "version.h" too. A HEADLESS
# library must not reach Qt Widgets through anything it links (kovra_check_headless).
function(kovra_library name)
    cmake_parse_arguments(ARG "HEADLESS" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(kovra_${name} STATIC ${ARG_SOURCES})
    target_include_directories(kovra_${name}
        PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(kovra_${name} PUBLIC ${ARG_DEPENDS})
    if(ARG_HEADLESS)
        set_property(GLOBAL APPEND PROPERTY KOVRA_HEADLESS_LIBRARIES kovra_${name})
    endif()
endfunction()

# Collects into the variable `out` every library `target` links, directly or through others.
function(kovra_linked_libraries target out)
    set(seen ${${out}})
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
        if(link AND NOT link IN_LIST seen)
            list(APPEND seen ${link})
            if(TARGET ${link})
                get_target_property(type ${link} TYPE)
                if(NOT type STREQUAL "INTERFACE_LIBRARY")
                    kovra_linked_libraries(${link} seen)
                endif()
            endif()
        endif()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a HEADLESS library links Widgets or PrintSupport, directly or
# through another library. Called once every target exists.
function(kovra_check_headless)
    get_property(headless GLOBAL PROPERTY KOVRA_HEADLESS_LIBRARIES)
    foreach(library IN LISTS headless)
        set(linked)
        kovra_linked_libraries(${library} linked)
        foreach(forbidden Qt6::Widgets Qt6::PrintSupport)
            if(forbidden IN_LIST linked)
                message(FATAL_ERROR "${library} is headless but links ${forbidden}")
            endif()
        endforeach()
    endforeach()
endfunction()

# kovra_executable(NAME SOURCES ... [DEPENDS ...]) -> build/bin/NAME.
function(kovra_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()

# kovra_test(NAME [QT_APPLICATION] SOURCES ... [DEPENDS ...] [LABELS ...]) -> one CTest entry
# running a GoogleTest binary. Widget tests run on the offscreen platform. QT_APPLICATION gives
# the binary one QApplication set up as the program's own. Label "server" marks tests that need
# the Firebird server that ./test starts on 127.0.0.1.
function(kovra_test name)
    cmake_parse_arguments(ARG "QT_APPLICATION" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
    if(ARG_QT_APPLICATION)
        list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/qtapplicationenvironment.cpp)
        list(APPEND ARG_DEPENDS kovra_format Qt6::Widgets)
    endif()
    add_executable(test_${name} ${ARG_SOURCES})
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name} COMMAND test_${name})
    set_tests_properties(${name} PROPERTIES
        LABELS "${ARG_LABELS}"
        TIMEOUT ${KOVRA_TEST_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOVRA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# kovra_bench(NAME SOURCES ... [DEPENDS ...]) -> build/bench/bench_NAME, run by ./bench.
function(kovra_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPENDS})
    set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
