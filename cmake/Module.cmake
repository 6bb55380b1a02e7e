# The libraries of the build.
#   ragdoll_module(NAME <lib> [DEPS <targets>...] [TYPES <header> <function>])
#     One platform library per folder; the platform is layered one way, and each library names
#     every library it uses in DEPS (links use --no-undefined, so a missing one fails the build).
#   ragdoll_game_folder([DEPS <targets>...] [TYPES <header> <function>])
#     A game folder (framework, services, online, ...): its sources join the one game library
#     `game`, made by ragdoll_add_game_library() once every folder is in.
# TYPES names the header and the function that register the folder's component types.
# Tests of a folder live under tests/<same path>/ and become the executable test_<name>, linked
# with the folder's library, its dependencies and test support only; its generated main calls
# the library's TYPES functions before the tests run.
set_property(GLOBAL PROPERTY RAGDOLL_TEST_NAMES "")
set_property(GLOBAL PROPERTY RAGDOLL_GAME_SOURCES "")
set_property(GLOBAL PROPERTY RAGDOLL_GAME_DEPS "")
set_property(GLOBAL PROPERTY RAGDOLL_GAME_TYPES "")
set(RAGDOLL_ALL_LIBS "" CACHE INTERNAL "")

# The game folders; framework/ comes first and knows none of the others.
set(RAGDOLL_GAME_FOLDERS framework playfield hud humans weapons world modeditor online services)

# nlohmann/json.hpp, which most sources include, is compiled once per library and reused as a
# precompiled header. ccache serves such compiles only with the sloppiness set here.
option(RAGDOLL_PCH "Precompile nlohmann/json.hpp for each library" ON)
function(ragdoll_precompile_json target)
  if(NOT RAGDOLL_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp>)
  # Clang stamps a precompiled header with its build time, so no object built on one came from
  # the cache; without the stamp the fuzz build's second run is served by ccache.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endfunction()

function(ragdoll_register_tests name rel lib support)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${rel})
    set_property(GLOBAL APPEND PROPERTY RAGDOLL_TEST_NAMES ${name})
    set_property(GLOBAL PROPERTY RAGDOLL_TEST_${name} ${rel} ${lib} ${support})
  endif()
endfunction()

function(ragdoll_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;TYPES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${M_NAME} ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  add_dependencies(${M_NAME} check_layers)
  ragdoll_precompile_json(${M_NAME})
  set_property(TARGET ${M_NAME} PROPERTY RAGDOLL_TYPES ${M_TYPES})
  set(RAGDOLL_ALL_LIBS "${RAGDOLL_ALL_LIBS};${M_NAME}" CACHE INTERNAL "")
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  ragdoll_register_tests(${M_NAME} ${rel} ${M_NAME} test_support)
endfunction()

function(ragdoll_game_folder)
  cmake_parse_arguments(M "" "" "DEPS;TYPES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set_property(GLOBAL APPEND PROPERTY RAGDOLL_GAME_SOURCES ${srcs})
  set_property(GLOBAL APPEND PROPERTY RAGDOLL_GAME_DEPS ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY RAGDOLL_GAME_TYPES ${M_TYPES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  ragdoll_register_tests(${rel} ${rel} game test_support_game)
endfunction()

function(ragdoll_add_game_library)
  get_property(srcs GLOBAL PROPERTY RAGDOLL_GAME_SOURCES)
  get_property(deps GLOBAL PROPERTY RAGDOLL_GAME_DEPS)
  get_property(types GLOBAL PROPERTY RAGDOLL_GAME_TYPES)
  list(REMOVE_DUPLICATES deps)
  add_library(game ${srcs})
  target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(game PUBLIC ${deps})
  add_dependencies(game check_layers)
  ragdoll_precompile_json(game)
  set_property(TARGET game PROPERTY RAGDOLL_TYPES ${types})
  set(RAGDOLL_ALL_LIBS "${RAGDOLL_ALL_LIBS};game" CACHE INTERNAL "")
endfunction()

function(ragdoll_add_module_tests name)
  get_property(entry GLOBAL PROPERTY RAGDOLL_TEST_${name})
  list(GET entry 0 rel)
  list(GET entry 1 lib)
  list(GET entry 2 support)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${rel}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  get_property(types TARGET ${lib} PROPERTY RAGDOLL_TYPES)
  set(TYPE_INCLUDES "")
  set(TYPE_CALLS "")
  while(types)
    list(POP_FRONT types header function)
    string(APPEND TYPE_INCLUDES "#include \"${header}\"\n")
    string(APPEND TYPE_CALLS "    ${function}();\n")
  endwhile()
  set(main ${CMAKE_BINARY_DIR}/test_main/test_${name}_main.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp.in ${main} @ONLY)
  add_executable(test_${name} ${srcs} ${main})
  target_link_libraries(test_${name} PRIVATE ${lib} ${support} GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;RAGDOLL_CONTENT=${RAGDOLL_CONTENT_DIR};ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()

# No file includes a header of a folder its layer may not use (cmake/CheckLayers.cmake); checked
# before any library builds, again whenever a checked file changes. The test `layers` runs the
# check on the tree and on small fixture trees that break each kind of rule.
function(ragdoll_add_layer_check)
  set(globs "")
  foreach(dir platform ${RAGDOLL_GAME_FOLDERS} server)
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.hpp ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
  set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
  set(check ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
  add_custom_command(OUTPUT ${stamp} COMMAND ${check} COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake COMMENT "Checking the include layers" VERBATIM)
  add_custom_target(check_layers ALL DEPENDS ${stamp})
  if(RAGDOLL_TESTS)
    add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/layers-fixtures
                                 -P ${CMAKE_SOURCE_DIR}/tests/cmake/CheckLayersTest.cmake)
  endif()
endfunction()
