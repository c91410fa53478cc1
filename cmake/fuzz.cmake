# libFuzzer targets, built only in a clang build configured with -DQUORV_FUZZ=ON
# (make test-fuzz). Everything compiled there carries the fuzzer's coverage
# hooks and ASan/UBSan; only the targets named here and what they link are built.
#
#   quorv_fuzz_target(<name> <source>... [RUNS <count>] [LINK <library>...])
#
# builds <name> from the sources and registers a CTest entry of label "fuzz"
# that runs a fixed number of inputs (QUORV_FUZZ_RUNS, or RUNS for a target
# whose inputs are costly), grown from the seeds the target plants
# in its corpus folder (see tests/fuzz_seeds.hpp). Run one longer by hand:
#   build-fuzz/tests/<dir>/<name> -max_total_time=300 build-fuzz/tests/<dir>/<name>_corpus
option(QUORV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
set(QUORV_FUZZ_RUNS 20000 CACHE STRING "Inputs each fuzz target runs under CTest")

if(QUORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORV_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(quorv_fuzz_targets)

  # What the JSON-LD and BBS targets stand on, each built once for them (the
  # rest of the core is not built here). The error-text check reads the
  # facade's cut.
  file(GLOB_RECURSE fuzz_jsonld_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/jsonld/*.cpp"
       "${CMAKE_SOURCE_DIR}/src/document_loader/*.cpp" "${CMAKE_SOURCE_DIR}/src/did_resolver/*.cpp")
  # The front over both engines is not read by these targets.
  list(FILTER fuzz_jsonld_sources EXCLUDE REGEX "/src/jsonld/operations\\.cpp$")
  add_library(quorv_fuzz_jsonld STATIC ${fuzz_jsonld_sources} "${CMAKE_SOURCE_DIR}/src/facade/echo.cpp"
            "${CMAKE_SOURCE_DIR}/src/crypto/exit_drain.cpp")
  target_compile_options(quorv_fuzz_jsonld PRIVATE ${QUORV_WARNINGS})
  target_link_libraries(quorv_fuzz_jsonld PUBLIC quorv_rdf OpenSSL::SSL CURL::libcurl TBB::tbb)

  file(GLOB_RECURSE fuzz_bbs_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/schemes/*.cpp"
       "${CMAKE_SOURCE_DIR}/src/crypto/*.cpp")
  add_library(quorv_fuzz_bbs STATIC ${fuzz_bbs_sources} "${CMAKE_SOURCE_DIR}/src/facade/echo.cpp"
              "${CMAKE_SOURCE_DIR}/src/proofs/bbs_2023/cbor.cpp"
              "${CMAKE_SOURCE_DIR}/src/proofs/bbs_2023/proof_value.cpp"
              "${CMAKE_SOURCE_DIR}/src/proofs/bbs_2023/error.cpp")
  target_compile_options(quorv_fuzz_bbs PRIVATE ${QUORV_WARNINGS})
  target_link_libraries(quorv_fuzz_bbs PUBLIC quorv_rdf blst TBB::tbb)
endif()

function(quorv_fuzz_target name)
  if(NOT QUORV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "RUNS" "LINK")
  if(NOT fuzz_RUNS)
    set(fuzz_RUNS ${QUORV_FUZZ_RUNS})
  endif()
  add_executable(${name} ${fuzz_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${QUORV_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/include"
                                             "${CMAKE_SOURCE_DIR}/tests")
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${fuzz_LINK})
  add_dependencies(quorv_fuzz_targets ${name})
  # A bounded run: a fixed number of inputs; the time limit only guards a hang.
  set(corpus "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus")
  add_test(NAME ${name}
           COMMAND ${name} -runs=${fuzz_RUNS} -seed=1 -max_len=4096 -timeout=10
                   -max_total_time=60 -print_final_stats=1 "${corpus}")
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120
                       ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
