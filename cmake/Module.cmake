# One library per source folder.
#   ragdoll_module(NAME <lib> [DEPS <targets>...])
# Sources are every .cpp in the folder (recursively). Tests for the folder live
# under tests/<same path>/ and become the executable test_<lib>.
set(RAGDOLL_TEST_MODULES "" CACHE INTERNAL "")
set(RAGDOLL_ALL_LIBS "" CACHE INTERNAL "")

function(ragdoll_module)
  cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${M_NAME} ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${M_NAME} PROPERTY RAGDOLL_REL ${rel})
  set(RAGDOLL_ALL_LIBS "${RAGDOLL_ALL_LIBS};${M_NAME}" CACHE INTERNAL "")
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${rel})
    set(RAGDOLL_TEST_MODULES "${RAGDOLL_TEST_MODULES};${M_NAME}" CACHE INTERNAL "")
  endif()
endfunction()

function(ragdoll_add_module_tests lib)
  get_property(rel TARGET ${lib} PROPERTY RAGDOLL_REL)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${rel}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${lib} ${srcs})
  # Tests see every module so that fixtures can boot whatever a case needs.
  target_link_libraries(test_${lib} PRIVATE ${lib} ${RAGDOLL_ALL_LIBS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${lib} COMMAND test_${lib})
  set_tests_properties(${lib} PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;RAGDOLL_CONTENT=${RAGDOLL_CONTENT_DIR};ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()
