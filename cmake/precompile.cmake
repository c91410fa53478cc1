# Most translation units include the JSON header, whose parsing is about a
# quarter of their compile time (GoogleTest's headers cost test files as much
# again). One precompiled header serves all libraries, one the tests, one the
# other programs: each is about 100 MB, too much to keep one per target.
#
#   quorv_precompile_all()   (called last, from the top-level CMakeLists.txt)
option(QUORV_PCH "Precompile the JSON (and test) headers" ON)

function(quorv_collect_cxx_targets dir out_libraries out_programs)
  set(libraries ${${out_libraries}})
  set(programs ${${out_programs}})
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND libraries ${target})
    elseif(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    quorv_collect_cxx_targets("${sub}" libraries programs)
  endforeach()
  set(${out_libraries} ${libraries} PARENT_SCOPE)
  set(${out_programs} ${programs} PARENT_SCOPE)
endfunction()

# Each group reuses the header of an anchor target that defines no macro of
# its own: a precompiled header is refused where a macro it was made with is
# missing, not where the user defines more.
function(quorv_precompile_group anchor targets)
  if(NOT targets)
    return()
  endif()
  target_precompile_headers(${anchor} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/src/json/json.hpp>" ${ARGN})
  foreach(target ${anchor} ${targets})
    if(NOT target STREQUAL anchor)
      target_precompile_headers(${target} REUSE_FROM ${anchor})
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # g++ 12 reports these from library code inlined out of a precompiled
      # header (false positives it keeps quiet about without one).
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds
        -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict>)
    endif()
  endforeach()
endfunction()

function(quorv_precompile_all)
  if(NOT QUORV_PCH)
    return()
  endif()
  set(libraries "")
  set(programs "")
  quorv_collect_cxx_targets("${CMAKE_SOURCE_DIR}" libraries programs)
  # Libraries are position-independent code, programs position-independent
  # executables; test programs also define GoogleTest's macros.
  set(test_programs "")
  set(other_programs "")
  foreach(target ${programs})
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "GTest::")
      list(APPEND test_programs ${target})
    else()
      list(APPEND other_programs ${target})
    endif()
  endforeach()
  set(anchor_source "${CMAKE_BINARY_DIR}/quorv_pch_anchor.cpp")
  file(CONFIGURE OUTPUT "${anchor_source}" CONTENT "// Anchors a shared precompiled header.\n")
  set(main_source "${CMAKE_BINARY_DIR}/quorv_pch_anchor_main.cpp")
  file(CONFIGURE OUTPUT "${main_source}" CONTENT "int main() { return 0; }\n")

  add_library(quorv_pch_libraries STATIC EXCLUDE_FROM_ALL "${anchor_source}")
  target_include_directories(quorv_pch_libraries PRIVATE "${CMAKE_SOURCE_DIR}/src"
    "${CMAKE_SOURCE_DIR}/include")
  quorv_precompile_group(quorv_pch_libraries "${libraries}")

  add_executable(quorv_pch_programs EXCLUDE_FROM_ALL "${main_source}")
  target_include_directories(quorv_pch_programs PRIVATE "${CMAKE_SOURCE_DIR}/src"
    "${CMAKE_SOURCE_DIR}/include")
  quorv_precompile_group(quorv_pch_programs "${other_programs}")

  if(test_programs)
    # GoogleTest's imported targets are local to the tests' folder.
    find_package(GTest REQUIRED)
    add_executable(quorv_pch_tests EXCLUDE_FROM_ALL "${anchor_source}")
    target_include_directories(quorv_pch_tests PRIVATE "${CMAKE_SOURCE_DIR}/src"
      "${CMAKE_SOURCE_DIR}/include")
    target_link_libraries(quorv_pch_tests PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    # Made with the tests' own optimisation level.
    target_compile_options(quorv_pch_tests PRIVATE ${QUORV_TEST_OPTIMIZE})
    quorv_precompile_group(quorv_pch_tests "${test_programs}"
      "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h>>" "$<$<COMPILE_LANGUAGE:CXX>:<gmock/gmock.h>>")
  endif()
endfunction()
