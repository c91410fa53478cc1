// The BoundBls12381G2KeyPair class: a key pair with a holder's commitment
// and blinded indexes, read back through accessors.

#include <memory>
#include <utility>

#include "bls_signatures/class_def.hpp"
#include "bls_signatures/js_keys.hpp"
#include "bls_signatures/register.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"
#include "shared/call_args.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"
#include "shared/module_state.hpp"
#include "shared/native_class.hpp"

namespace quorv::node::bls_signatures {
namespace {

const ClassTag kBoundClass{{0x626f756e645f6b65ULL, 0x79706169725f7175ULL},
                           "BoundBls12381G2KeyPair"};

struct BoundState {
  sig::Bls12381G2KeyPair key;
  Bytes commitment;
  std::vector<uint64_t> blinded;
};

constexpr RecordArgument kOptions{"BoundKeyPairOptions"};
constexpr node::Member kConstructor{"BoundBls12381G2KeyPair", {"options"}};
constexpr node::Member kFrom{"BoundBls12381G2KeyPair.from", {"options"}};

BoundState read_state(const JsRecord& record) {
  sig::KeyPairOptions key;
  key.id = record.optional_text("id");
  key.controller = record.optional_text("controller");
  key.public_key_base58 = record.optional_text("publicKeyBase58");
  key.private_key_base58 = record.optional_text("privateKeyBase58");
  BoundState out;
  out.commitment = record.bytes("commitment");
  napi_value list = record.field("blinded");
  if (list == nullptr) throw CallError::invalid_arg("Missing field `blinded`");
  auto indexes = record.converted("blinded", list, js_to_u32_list);
  out.blinded.assign(indexes.begin(), indexes.end());
  out.key = sig::key_pair_from_options_lenient(key);
  return out;
}

void wrap(napi_env env, napi_value object, BoundState state, const char* failure) {
  wrap_native(env, object, kBoundClass, std::make_shared<const BoundState>(std::move(state)),
              failure);
}

napi_value construct(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    MemberArgs<1> args(env, info, kConstructor);
    if (module_state(env).native_creation) return args.self();
    wrap(env, args.self(), read_state(args.read(0, kOptions)),
         "Failed to initialize class `constructor`");
    return args.self();
  });
}

napi_value from(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kFrom);
    BoundState state = read_state(args.read(0, kOptions));
    napi_value object =
        new_native_instance(env, args.self(), "Failed to create instance of class `from`");
    wrap(env, object, std::move(state), "Failed to initialize class `from`");
    return object;
  });
}

template <class Body>
napi_value getter(napi_env env, napi_callback_info info, Body body) {
  return guarded(env, [&] {
    auto args = read_args<0>(env, info);
    return body(*unwrap_native<const BoundState>(env, args.self, kBoundClass));
  });
}

napi_value get_blinded(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const BoundState& s) {
    napi_value array;
    check(napi_create_array_with_length(env, s.blinded.size(), &array),
          "Failed to create an array");
    for (size_t i = 0; i < s.blinded.size(); ++i) {
      napi_value n;
      check(napi_create_uint32(env, static_cast<uint32_t>(s.blinded[i]), &n),
            "Failed to create a number");
      check(napi_set_element(env, array, static_cast<uint32_t>(i), n),
            "Failed to set an array element");
    }
    return array;
  });
}
napi_value get_commitment(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const BoundState& s) { return make_uint8array(env, s.commitment); });
}
napi_value get_controller(napi_env env, napi_callback_info info) {
  return getter(env, info,
                [&](const BoundState& s) { return text_or_null(env, s.key.controller); });
}
napi_value get_id(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const BoundState& s) { return text_or_null(env, s.key.id); });
}
napi_value get_private_key(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const BoundState& s) {
    return text_or_null(env, key_base58(s.key.private_key));
  });
}
napi_value get_public_key(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const BoundState& s) {
    return text_or_null(env, key_base58(s.key.public_key));
  });
}
napi_value get_private_buffer(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const BoundState& s) {
    if (!s.key.private_key) throw CallError::generic("no private key set");
    return make_buffer(env, *s.key.private_key);
  });
}
napi_value get_public_buffer(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const BoundState& s) {
    if (!s.key.public_key) throw CallError::generic("no public key set");
    return make_buffer(env, *s.key.public_key);
  });
}
napi_value get_type(napi_env env, napi_callback_info info) {
  return getter(env, info,
                [&](const BoundState&) { return make_string(env, "Bls12381G2Key2020"); });
}

}  // namespace

void register_bound_key_pair(napi_env env, napi_value exports) {
  define_class(env, exports, kBoundClass.name, &construct, {},
               {{"blinded", nullptr, &get_blinded},
                {"commitment", nullptr, &get_commitment},
                {"controller", nullptr, &get_controller},
                {"from", &from, nullptr, nullptr, true},
                {"id", nullptr, &get_id},
                {"privateKey", nullptr, &get_private_key},
                {"privateKeyBuffer", nullptr, &get_private_buffer},
                {"publicKey", nullptr, &get_public_key},
                {"publicKeyBuffer", nullptr, &get_public_buffer},
                {"type", nullptr, &get_type}});
}

}  // namespace quorv::node::bls_signatures
