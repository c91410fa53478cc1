#pragma once
// What the libFuzzer entries share: seeds kept as strings beside the entry,
// written into the corpus folder before the run, and the check that an
// error text a host would see stays valid UTF-8 and bounded.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace quorv::fuzz {

// Writes each seed as a file of the first folder named on the command line
// (created when missing). A file argument is an input to replay: left alone.
inline void plant_seeds(int argc, char** argv, std::initializer_list<std::string_view> seeds) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    std::filesystem::path dir(argv[i]);
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) return;
    std::filesystem::create_directories(dir, ec);
    std::size_t n = 0;
    for (std::string_view seed : seeds) {
      std::ofstream out(dir / ("seed-" + std::to_string(n++)), std::ios::binary);
      out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
    }
    return;
  }
}

}  // namespace quorv::fuzz

// Defines the libFuzzer start hook that plants the given seeds.
#define QUORV_FUZZ_SEEDS(...)                                    \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { \
    quorv::fuzz::plant_seeds(*argc, *argv, {__VA_ARGS__});       \
    return 0;                                                    \
  }
