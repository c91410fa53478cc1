# blst comes as C sources inside the pinned npm package; we compile it ourselves.
set(BLST_DIR "${CMAKE_SOURCE_DIR}/node_modules/@chainsafe/blst/blst")
if(NOT EXISTS "${BLST_DIR}/src/server.c")
  message(FATAL_ERROR "blst sources missing at ${BLST_DIR}: run scripts/setup.sh")
endif()

# On x86-64 ELF the ADX field arithmetic is linked beside the portable code and chosen
# at load time from CPUID (cmake/blst_dispatch.c), so one build is fast where the CPU
# has ADX and never faults where it has not. Elsewhere, or with OFF, portable code only.
option(QUORV_BLST_ADX_DISPATCH "Choose blst's ADX code paths at load time on x86-64" ON)
set(QUORV_BLST_DISPATCH_OK OFF)
if(QUORV_BLST_ADX_DISPATCH AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"
   AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_OBJCOPY)
  set(QUORV_BLST_DISPATCH_OK ON)
endif()

if(QUORV_BLST_DISPATCH_OK)
  # The portable assembly with the entry points that have an ADX twin renamed.
  set(blst_obj_dir "${CMAKE_BINARY_DIR}/blst")
  set(blst_portable_obj "${blst_obj_dir}/assembly_portable.o")
  add_custom_command(
    OUTPUT "${blst_portable_obj}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${blst_obj_dir}"
    COMMAND ${CMAKE_C_COMPILER} -c -fPIC "${BLST_DIR}/build/assembly.S" -o "${blst_obj_dir}/assembly.o"
    COMMAND ${CMAKE_OBJCOPY} "--redefine-syms=${CMAKE_SOURCE_DIR}/cmake/blst_portable.syms"
            "${blst_obj_dir}/assembly.o" "${blst_portable_obj}"
    DEPENDS "${BLST_DIR}/build/assembly.S" "${CMAKE_SOURCE_DIR}/cmake/blst_portable.syms"
    COMMENT "Assembling blst's portable code with renamed entry points"
    VERBATIM)
  set_source_files_properties("${blst_portable_obj}" PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_library(blst STATIC "${BLST_DIR}/src/server.c" "${blst_portable_obj}"
              "${CMAKE_SOURCE_DIR}/cmake/blst_mulx.S" "${CMAKE_SOURCE_DIR}/cmake/blst_dispatch.c")
  set_source_files_properties("${CMAKE_SOURCE_DIR}/cmake/blst_mulx.S" PROPERTIES
                              INCLUDE_DIRECTORIES "${BLST_DIR}/build")
  # The resolvers run during relocation, before any sanitizer runtime.
  set_source_files_properties("${CMAKE_SOURCE_DIR}/cmake/blst_dispatch.c" PROPERTIES
                              COMPILE_OPTIONS "-fno-sanitize=all")
  target_compile_definitions(blst PUBLIC QUORV_BLST_ADX_DISPATCH=1)
else()
  add_library(blst STATIC "${BLST_DIR}/src/server.c" "${BLST_DIR}/build/assembly.S")
endif()
target_include_directories(blst SYSTEM PUBLIC "${BLST_DIR}/bindings")
target_compile_options(blst PRIVATE -O2 -fno-builtin -Wno-unused-function -Wno-unused-command-line-argument)
set_target_properties(blst PROPERTIES C_STANDARD 11 POSITION_INDEPENDENT_CODE ON)
