# The read-only application folder. Programs in bin/ find it as ../share/oralnest.
set(ORALNEST_APP_DIR ${CMAKE_BINARY_DIR}/share/oralnest)
# What the local server hands out: packages/ and pages/.
set(ORALNEST_SERVER_DIR ${CMAKE_BINARY_DIR}/share/oralnest-server)
# Files that one build step makes for another.
set(ORALNEST_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Everything that the build makes from assets/.
add_custom_target(assets ALL)

function(oralnest_add_folders parent)
    foreach(folder IN LISTS ARGN)
        file(GLOB present CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/${folder}/CMakeLists.txt)
        if(present)
            add_subdirectory(${parent}/${folder})
        endif()
    endforeach()
endfunction()

# One header for all targets: Qt Core and the standard library.
function(oralnest_add_precompiled_header)
    file(CONFIGURE OUTPUT ${ORALNEST_GENERATED_DIR}/pch.cpp CONTENT "")
    add_library(oralnest_pch OBJECT ${ORALNEST_GENERATED_DIR}/pch.cpp)
    target_link_libraries(oralnest_pch PUBLIC Qt6::Core)
    target_precompile_headers(oralnest_pch PRIVATE
        <algorithm> <array> <chrono> <functional> <map> <memory> <optional> <ranges> <set> <span>
        <sstream> <unordered_map> <variant> <vector>
        <QByteArray> <QCoreApplication> <QDateTime> <QDebug> <QDir> <QFile> <QJsonArray> <QJsonObject>
        <QObject> <QRectF> <QRegularExpression> <QString> <QStringList> <QUrl> <QVariant>)
endfunction()

# Gives `target` the sources below the current folder (or `SOURCES`), and the common settings.
function(_oralnest_set_up target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIMISED" "" "SOURCES;PUBLIC;PRIVATE")
    if(NOT arg_SOURCES)
        file(GLOB_RECURSE arg_SOURCES CONFIGURE_DEPENDS *.cpp)
        list(FILTER arg_SOURCES EXCLUDE REGEX "[/_]main\\.cpp$")
    endif()
    target_sources(${target} PRIVATE ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/src/")
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
    endif()
    target_link_libraries(${target} PUBLIC Qt6::Core ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_OPTIMISED)
        # Number crunching is unusably slow without this, also in a debug build.
        target_compile_options(${target} PRIVATE -O2)
    else()
        target_precompile_headers(${target} REUSE_FROM oralnest_pch)
    endif()
endfunction()

# oralnest_library(name [OPTIMISED] [SOURCES ...] [PUBLIC ...] [PRIVATE ...]) makes oralnest::name.
function(oralnest_library name)
    add_library(oralnest_${name} STATIC)
    add_library(oralnest::${name} ALIAS oralnest_${name})
    _oralnest_set_up(oralnest_${name} ${ARGN})
endfunction()

# oralnest_executable(name SOURCES ... [OPTIMISED] [PRIVATE ...]) makes bin/name.
function(oralnest_executable name)
    add_executable(${name})
    _oralnest_set_up(${name} ${ARGN})
endfunction()

# oralnest_tests(name [NEEDS targets...] [SOURCES ...] PRIVATE ...) makes bin/name_tests.
# The managers are static, so ctest runs each test in a process of its own.
function(oralnest_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NEEDS;SOURCES;PRIVATE")
    oralnest_executable(${name}_tests SOURCES ${arg_SOURCES} PRIVATE ${arg_PRIVATE} oralnest::test_main)
    if(arg_NEEDS)
        add_dependencies(${name}_tests ${arg_NEEDS})
    endif()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# oralnest_assets(name files...) makes the target name_assets of files that custom commands write.
function(oralnest_assets name)
    add_custom_target(${name}_assets DEPENDS ${ARGN})
    add_dependencies(assets ${name}_assets)
endfunction()
