# A runtime area is a folder of runtime/ built as an object library, so that each area's
# tests link only that area and what it needs; the shared runtime library holds them all.
set(QV_RUNTIME_AREAS "" CACHE INTERNAL "")

function(qv_runtime_area name)
    cmake_parse_arguments(A "" "" "DEPS;LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    if(NOT srcs)
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "// area without sources yet\n")
        set(srcs ${stub})
    endif()
    add_library(rt_${name} OBJECT ${srcs})
    target_include_directories(rt_${name} PUBLIC ${QV_SOURCE_ROOT})
    set(closure ${name})
    foreach(d ${A_DEPS})
        target_link_libraries(rt_${name} PUBLIC rt_${d})
        list(APPEND closure ${QV_AREA_CLOSURE_${d}})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set(QV_AREA_CLOSURE_${name} ${closure} CACHE INTERNAL "")
    target_link_libraries(rt_${name} PUBLIC ${A_LIBS})
    set(QV_RUNTIME_AREAS ${QV_RUNTIME_AREAS} ${name} CACHE INTERNAL "")
endfunction()

# Links a target to one area with everything it depends on.
function(qv_link_area target name)
    foreach(a ${QV_AREA_CLOSURE_${name}})
        target_link_libraries(${target} PRIVATE rt_${a})
    endforeach()
endfunction()

# The tests' own environment (testing/environment), for each of these areas that a test
# executable links: a temporary storage folder, links recorded instead of opened, silent sound.
# AREAS ALL: the executable links the whole shared runtime.
function(qv_test_environment target)
    cmake_parse_arguments(E "" "" "AREAS" ${ARGN})
    if(E_AREAS STREQUAL "ALL")
        set(E_AREAS ${QV_RUNTIME_AREAS})
    endif()
    set(dir ${QV_SOURCE_ROOT}/testing/environment)
    foreach(pair storage:StorageEnvironment net:LinkEnvironment audio:AudioEnvironment)
        string(REPLACE ":" ";" pair ${pair})
        list(GET pair 0 area)
        list(GET pair 1 file)
        if(area IN_LIST E_AREAS)
            target_sources(${target} PRIVATE ${dir}/${file}.cpp)
        endif()
    endforeach()
endfunction()

# A test executable per folder of tests/: every *.cpp in it, linked to the given targets.
# TIMEOUT: seconds each of its tests may take (120 unless given).
function(qv_test_folder name dir)
    cmake_parse_arguments(T "" "AREA;TIMEOUT" "LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    if(T_AREA)
        qv_link_area(${name} ${T_AREA})
        qv_test_environment(${name} AREAS ${QV_AREA_CLOSURE_${T_AREA}})
    elseif(qvruntime IN_LIST T_LIBS)
        qv_test_environment(${name} AREAS ALL)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${QV_SOURCE_ROOT})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# A loadable module bin/<output>.so built from the folder's ModuleEntry.cpp over a static
# library <target>_code of its other SOURCES (which tests link), linking LIBS.
function(qv_module target output)
    cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target}_code STATIC ${M_SOURCES})
    target_link_libraries(${target}_code PUBLIC ${M_LIBS})
    target_include_directories(${target}_code PUBLIC ${QV_SOURCE_ROOT})
    set_target_properties(${target}_code PROPERTIES
        POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

    add_library(${target} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/ModuleEntry.cpp)
    target_link_libraries(${target} PRIVATE ${target}_code)
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${output} SUFFIX ".so"
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# A test that runs a program and passes only when it fails (an exit code other than 0) with
# output matching MATCH; a program that carries on regardless fails it.
function(qv_expect_failure name)
    cmake_parse_arguments(F "" "MATCH" "COMMAND" ${ARGN})
    list(JOIN F_COMMAND "|" joined)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${joined}" "-DMATCH=${F_MATCH}"
                -P ${QV_SOURCE_ROOT}/cmake/ExpectFailure.cmake)
endfunction()
