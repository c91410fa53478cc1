#pragma once
// A callback's `this` and a fixed number of arguments: missing ones read as
// undefined, extra ones are ignored. A member's arguments are read through
// its description, so that a refusal names the member and the argument.

#include <node_api.h>

#include <array>
#include <cstddef>
#include <string_view>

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

// Which refusal texts a member gives as they are.
enum class RefusalTexts {
  // Every refusal names the member and the argument.
  Named,
  // The signature and JOSE functions give their documented texts ("Given
  // napi value is not an array", "Get TypedArray info failed", ...) as
  // they are for the argument itself, and name the argument in every other
  // refusal, one met inside a list included.
  Documented,
};

// A member as JavaScript calls it ("bbsIetfSign", "JsonLd.expand") and its
// positional arguments' names.
struct Member {
  const char* name;
  std::array<const char*, 8> arguments;
  RefusalTexts texts = RefusalTexts::Named;
};

// `read(env, value)` of the argument `argument` of the member `member`; a
// refusal names both.
template <class Read>
auto read_named_argument(napi_env env, std::string_view member, std::string_view argument,
                         napi_value value, Read read, RefusalTexts texts = RefusalTexts::Named) {
  try {
    return read(env, value);
  } catch (const CallError& error) {
    throw error.of_argument(member, argument, texts == RefusalTexts::Documented);
  }
}

// `read(env, value)` of the argument at `position` of `member`; a refusal
// names the argument.
template <class Read>
auto read_argument(napi_env env, const Member& member, std::size_t position, napi_value value,
                   Read read) {
  return read_named_argument(env, member.name, member.arguments[position], value, read,
                             member.texts);
}

template <std::size_t N>
class MemberArgs {
 public:
  MemberArgs(napi_env env, napi_callback_info info, const Member& member)
      : env_(env), member_(member), args_(read_args<N>(env, info)) {}

  napi_value self() const { return args_.self; }
  napi_value operator[](std::size_t i) const { return args_[i]; }
  const CallArgs<N>& values() const { return args_; }

  // `read(env, value)` of argument i; a refusal names the argument.
  template <class Read>
  auto read(std::size_t i, Read read) const {
    return read_argument(env_, member_, i, args_[i], read);
  }

 private:
  napi_env env_;
  const Member& member_;
  CallArgs<N> args_;
};

}  // namespace quorv::node
