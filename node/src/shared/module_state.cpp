#include "shared/module_state.hpp"

#include <memory>

#include "shared/call_error.hpp"
#include "shared/js_builtins.hpp"
#include "shared/plain_json_text.hpp"
#include "shared/pools.hpp"
#include "shared/settlement.hpp"

namespace quorv::node {
namespace {

void delete_state(napi_env, void* data, void*) { delete static_cast<ModuleState*>(data); }

// What the clean-up hook ends; held apart from the state, which Node frees on its own.
struct HookData {
  napi_env env;
  std::shared_ptr<SettleChannel> channel;
  std::shared_ptr<PlainJsonText> plain_json_text;
  std::shared_ptr<JsBuiltins> builtins;
};

// Runs before Node closes the environment's thread-safe functions: closing
// the channel first means no task calls into one that is going away.
void end_environment(void* data) {
  std::unique_ptr<HookData> hook(static_cast<HookData*>(data));
  hook->channel->close();
  hook->plain_json_text->close(hook->env);
  hook->builtins->close(hook->env);
  pools_detach();
}

}  // namespace

void attach_module_state(napi_env env) {
  auto* state = new ModuleState();
  if (napi_status s = napi_set_instance_data(env, state, &delete_state, nullptr); s != napi_ok) {
    delete state;
    throw CallError(s, "Failed to set up the module");
  }
  state->channel = SettleChannel::open(env);
  state->plain_json_text = std::make_shared<PlainJsonText>(env);
  state->builtins = std::make_shared<JsBuiltins>(env);
  pools_attach();
  // Added after the channel's thread-safe function, so it runs before that one's.
  auto* hook_data = new HookData{env, state->channel, state->plain_json_text, state->builtins};
  if (napi_status s = napi_add_env_cleanup_hook(env, &end_environment, hook_data); s != napi_ok) {
    delete hook_data;
    pools_detach();
    throw CallError(s, "Failed to add the clean-up hook");
  }
}

ModuleState& module_state(napi_env env) {
  void* data = nullptr;
  check(napi_get_instance_data(env, &data), "Failed to get the module state");
  if (data == nullptr) throw CallError::generic("the module is not set up");
  return *static_cast<ModuleState*>(data);
}

NativeCreation::NativeCreation(napi_env env)
    : state_(module_state(env)), previous_(state_.native_creation) {
  state_.native_creation = true;
}

NativeCreation::~NativeCreation() { state_.native_creation = previous_; }

}  // namespace quorv::node
