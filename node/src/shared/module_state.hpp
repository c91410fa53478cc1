#pragma once
// What the addon keeps per Node environment.

#include <node_api.h>

#include <map>
#include <memory>
#include <string>

namespace quorv::node {

class JsBuiltins;
class PlainJsonText;
class SettleChannel;

struct ModuleState {
  std::shared_ptr<SettleChannel> channel;
  std::shared_ptr<PlainJsonText> plain_json_text;
  std::shared_ptr<JsBuiltins> builtins;
  // Set while native code creates an instance through a class constructor,
  // which then returns at once (the caller attaches the state itself).
  bool native_creation = false;
  // Class constructors that native code instantiates, by class name.
  std::map<std::string, napi_ref> classes;
};

// Sets up the environment's state, the pools and the clean-up hook. Throws CallError.
void attach_module_state(napi_env env);
ModuleState& module_state(napi_env env);

// Marks native creation for its lifetime.
class NativeCreation {
 public:
  explicit NativeCreation(napi_env env);
  ~NativeCreation();
  NativeCreation(const NativeCreation&) = delete;
  NativeCreation& operator=(const NativeCreation&) = delete;

 private:
  ModuleState& state_;
  bool previous_;
};

}  // namespace quorv::node
