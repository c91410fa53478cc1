# blst comes as C sources inside the pinned npm package; we compile it ourselves.
set(BLST_DIR "${CMAKE_SOURCE_DIR}/node_modules/@chainsafe/blst/blst")
if(NOT EXISTS "${BLST_DIR}/src/server.c")
  message(FATAL_ERROR "blst sources missing at ${BLST_DIR}: run scripts/setup.sh")
endif()
add_library(blst STATIC "${BLST_DIR}/src/server.c" "${BLST_DIR}/build/assembly.S")
target_include_directories(blst SYSTEM PUBLIC "${BLST_DIR}/bindings")
target_compile_options(blst PRIVATE -O2 -fno-builtin -Wno-unused-function -Wno-unused-command-line-argument)
set_target_properties(blst PROPERTIES C_STANDARD 11 POSITION_INDEPENDENT_CODE ON)
