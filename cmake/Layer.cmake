# One static library per source layer: every .cpp under the folder is part of it, so adding a
# class never means editing a build file. Include paths start at src/ ("platform/...").
function(wispendale_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE wispendale_options ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC wispendale_options ${ARGN})
  endif()
endfunction()

# One test program per test folder: tests/<layer>/*.cpp make <layer>_tests and tests/<layer>/<sub>/
# makes <layer>_<sub>_tests, so a half-finished folder never stops the others from building.
# Each TEST is its own CTest case.
function(wispendale_layer_tests layer)
  set(base "${CMAKE_CURRENT_SOURCE_DIR}/${layer}")
  file(GLOB top CONFIGURE_DEPENDS "${base}/*.cpp")
  wispendale_test_program(${layer}_tests "${top}" ${ARGN})
  file(GLOB subs LIST_DIRECTORIES true "${base}/*")
  foreach(sub ${subs})
    if(IS_DIRECTORY "${sub}" AND NOT sub MATCHES "/data$")
      get_filename_component(subname "${sub}" NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${sub}/*.cpp")
      wispendale_test_program(${layer}_${subname}_tests "${sources}" ${ARGN})
    endif()
  endforeach()
endfunction()

function(wispendale_test_program name sources)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    WISPENDALE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    WISPENDALE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    WISPENDALE_RENDER_OUT="${PROJECT_BINARY_DIR}/render-out")
  # Mesa's software rasterizer keeps its worker threads after the GL context is gone, and
  # LeakSanitizer's exit scan sometimes crashes walking them: render on the calling thread.
  set(properties ENVIRONMENT LP_NUM_THREADS=0)
  # The program's slow cases (WISPENDALE_SLOW_CASES_<name>, a gtest filter) start right after
  # the journeys: a tree without timings of an earlier run starts its tests in the order listed,
  # and a case of a minute or two started last is a run's last minutes. Not before the journeys:
  # a journey takes two cores, and behind cases of one it would wait while each core that came
  # free went to the next case. They have the journeys' limit too: one that starts and kills the
  # game round after round takes a minute and a half sanitized on a busy machine.
  set(slow "${WISPENDALE_SLOW_CASES_${name}}")
  if(slow)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${slow}" PROPERTIES ${properties} COST 5 TIMEOUT 300)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${slow}" PROPERTIES ${properties} TIMEOUT 120)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties} TIMEOUT 120)
  endif()
endfunction()
