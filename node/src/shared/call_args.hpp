#pragma once
// A callback's `this` and a fixed number of arguments: missing ones read as
// undefined, extra ones are ignored.

#include <node_api.h>

#include <array>
#include <cstddef>

#include "shared/call_error.hpp"

namespace quorv::node {

template <std::size_t N>
struct CallArgs {
  napi_value self = nullptr;
  std::array<napi_value, N> values{};
  napi_value operator[](std::size_t i) const { return values[i]; }
};

template <std::size_t N>
CallArgs<N> read_args(napi_env env, napi_callback_info info) {
  CallArgs<N> out;
  std::size_t count = N;
  check(
      napi_get_cb_info(env, info, &count, N == 0 ? nullptr : out.values.data(), &out.self, nullptr),
      "Failed to initialize napi function call.");
  return out;
}

}  // namespace quorv::node
