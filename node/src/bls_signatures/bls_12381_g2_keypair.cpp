// The Bls12381G2KeyPair class: one key pair, its encodings, fingerprints and
// JWKs, and the KeyPairSigner and KeyPairVerifier it hands out.

#include <memory>
#include <utility>

#include "bls_signatures/class_def.hpp"
#include "bls_signatures/js_keys.hpp"
#include "bls_signatures/key_pair_class.hpp"
#include "bls_signatures/register.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"
#include "shared/call_args.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"
#include "shared/module_state.hpp"

namespace quorv::node::bls_signatures {
namespace {

using Record = sig::Bls12381G2KeyPair;

// Exposes a mutable key pair to JavaScript, with its raw, base58, fingerprint and JWK forms, and
// signer and verifier objects made from it. The key pair's accessors and instance methods unwrap a
// shared Record and go through the getter and setter helpers or do the same steps themselves.
// signer and verifier copy the Record into a new object of their own class, and the asynchronous
// sign and verify work on that copy. This keeps background work apart from later changes to the
// key pair. The two tags here tell signer objects from verifier objects.
const ClassTag kSignerClass{{0x6b65795f7369676eULL, 0x65725f71756f7276ULL}, "KeyPairSigner"};
const ClassTag kVerifierClass{{0x6b65795f76657269ULL, 0x666965725f71756fULL}, "KeyPairVerifier"};

// The record is read and written on the JavaScript thread only.
std::shared_ptr<Record> self_record(napi_env env, napi_value self) {
  return unwrap_native<Record>(env, self, kKeyPairClass);
}

// Serves property getters and also methods without arguments, such as fingerprint and signer. The
// body runs inside guarded, so it may throw CallError.
template <class Body>
napi_value getter(napi_env env, napi_callback_info info, Body body) {
  return guarded(env, [&] {
    auto args = read_args<0>(env, info);
    return body(*self_record(env, args.self));
  });
}

// The setter of `field`: `read` of the value given, then `store` of it.
template <class Read, class Store>
napi_value setter(napi_env env, napi_callback_info info, std::string_view field, Read read,
                  Store store) {
  return guarded(env, [&]() -> napi_value {
    auto args = read_args<1>(env, info);
    auto record = self_record(env, args.self);
    // The value is converted before `store` runs, so a value that is refused leaves the field as
    // it was.
    store(*record, read_setter_value(env, kKeyPairClass.name, field, args[0], read));
    // A null napi_value is returned to JavaScript as undefined.
    return nullptr;
  });
}

// The fields are `string | null`: null clears, undefined is refused as
// another wrong type is.
std::optional<std::string> nullable_text(napi_env env, napi_value value) {
  if (is_null(env, value)) return std::nullopt;
  return js_to_string(env, value);
}

constexpr node::Member kConstructor{"Bls12381G2KeyPair", {"options"}};
constexpr node::Member kFingerprintFromPublicKey{"Bls12381G2KeyPair.fingerprintFromPublicKey",
                                                 {"options"}};
constexpr node::Member kSign{"KeyPairSigner.sign", {"options"}};
constexpr node::Member kVerify{"KeyPairVerifier.verify", {"options"}};

napi_value construct(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    MemberArgs<1> args(env, info, kConstructor);
    // Instances created natively arrive here with the flag set and are left empty; their creator
    // then attaches a record with wrap_key_pair or wrap_native.
    if (module_state(env).native_creation) return args.self();
    // Stays unset when no options record is given, and the lenient constructor function is still
    // called with it, so `new` without arguments also produces a wrapped record.
    std::optional<sig::KeyPairOptions> options;
    if (auto record = args.read(0, OptionalRecordArgument{kKeyPairOptions}))
      options = read_key_pair_options(*record);
    wrap_key_pair(env, args.self(), sig::key_pair_from_options_lenient(options));
    return args.self();
  });
}

napi_value get_id(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const Record& r) { return text_or_null(env, r.id); });
}
napi_value set_id(napi_env env, napi_callback_info info) {
  return setter(env, info, "id", nullable_text, [](Record& r, auto v) { r.id = std::move(v); });
}
napi_value get_controller(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const Record& r) { return text_or_null(env, r.controller); });
}
napi_value set_controller(napi_env env, napi_callback_info info) {
  return setter(env, info, "controller", nullable_text,
                [](Record& r, auto v) { r.controller = std::move(v); });
}
napi_value get_private_inner(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const Record& r) { return key_to_js_bytes(env, r.private_key); });
}
// Replaces the private key alone. The public key is not derived again, so a caller who changes one
// half must set the other too if they are to match.
napi_value set_private_inner(napi_env env, napi_callback_info info) {
  return setter(env, info, "privateKeyInner", js_bytes_to_key,
                [](Record& r, auto v) { r.private_key = std::move(v); });
}
napi_value get_public_inner(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const Record& r) { return key_to_js_bytes(env, r.public_key); });
}
// Leaves the private key untouched, and has no effect on signers and verifiers already handed out,
// since they hold their own copies.
napi_value set_public_inner(napi_env env, napi_callback_info info) {
  return setter(env, info, "publicKeyInner", js_bytes_to_key,
                [](Record& r, auto v) { r.public_key = std::move(v); });
}
napi_value get_type(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const Record& r) { return make_string(env, r.type); });
}
napi_value set_type(napi_env env, napi_callback_info info) {
  return setter(env, info, "type", js_to_string, [](Record& r, auto v) { r.type = std::move(v); });
}

// The base58 text is worked out from the current bytes at each read, so it follows changes made
// through privateKeyInner. There is no setter for this form.
napi_value get_private_key(napi_env env, napi_callback_info info) {
  return getter(env, info,
                [&](const Record& r) { return text_or_null(env, key_base58(r.private_key)); });
}
napi_value get_public_key(napi_env env, napi_callback_info info) {
  return getter(env, info,
                [&](const Record& r) { return text_or_null(env, key_base58(r.public_key)); });
}
// Throws when the key is missing, whereas privateKeyInner and privateKey are the forms for callers
// that want to test whether there is one.
napi_value get_private_buffer(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const Record& r) {
    if (!r.private_key) throw CallError::generic("no private key set");
    return make_buffer(env, *r.private_key);
  });
}
napi_value get_public_buffer(napi_env env, napi_callback_info info) {
  // Keeps to the same rule as the private buffer: a missing key is an error here, not a null
  // result.
  return getter(env, info, [&](const Record& r) {
    if (!r.public_key) throw CallError::generic("no public key set");
    return make_buffer(env, *r.public_key);
  });
}

napi_value fingerprint(napi_env env, napi_callback_info info) {
  return getter(env, info, [&](const Record& r) {
    // The key is an optional and must be tested before it is dereferenced below.
    if (!r.public_key) throw CallError::generic("no public key");
    return make_string(env, sig::fingerprint_of_key(*r.public_key));
  });
}

// Static: it works from the base58 text in the options and never unwraps `this`, so no key pair is
// needed.
napi_value fingerprint_from_public_key(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kFingerprintFromPublicKey);
    JsRecord record = args.read(0, RecordArgument{"FingerPrintFromPublicKeyOptions"});
    auto key = record.optional_text("publicKeyBase58");
    // The field is read as optional and then required here, so its absence is an invalid-argument
    // error. Text that is present but can't be turned into a fingerprint fails below with the
    // generic kind.
    if (!key) throw CallError::invalid_arg("Missing field `publicKeyBase58`");
    auto fingerprint = sig::fingerprint_from_public_key(*key);
    if (!fingerprint) throw CallError::generic(std::move(fingerprint).error());
    return make_string(env, *fingerprint);
  });
}

constexpr node::Member kVerifyFingerprint{"Bls12381G2KeyPair.verifyFingerprint", {"fingerprint"}};

// Reports by throwing: a fingerprint that passes returns undefined, not true, so callers must not
// test the return value.
napi_value verify_fingerprint(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    auto args = read_args<1>(env, info);
    auto record = self_record(env, args.self);
    std::string text = read_argument(env, kVerifyFingerprint, 0, args[0], js_to_string);
    // The public key is passed as the optional it is, which leaves the case of a missing key to
    // the core function.
    auto verified = sig::verify_fingerprint(text, record->public_key);
    if (!verified) throw CallError::generic(std::move(verified).error());
    return nullptr;
  });
}

JsonWebKey jwk_of(const Record& r, bool with_private) {
  // A JWK needs the public key in both forms, so it is tested first: with neither key set, the
  // private form also fails with "no public_key_inner".
  if (!r.public_key) throw CallError::generic("no public_key_inner");
  if (with_private && !r.private_key) throw CallError::generic("no private_key_inner");
  JsonWebKey out;
  out.kty = "EC";
  out.crv = "Bls12381G2";
  // base64url turns three bytes into four characters, so a 96-byte compressed G2 key gives 128
  // characters.
  out.x = codec::base64url_encode(*r.public_key);
  out.kid = r.id;
  // `d` is filled for the private form alone, so publicKeyJwk leaves the private key out even when
  // the pair has one.
  if (with_private) out.d = codec::base64url_encode(*r.private_key);
  return out;
}

napi_value private_key_jwk(napi_env env, napi_callback_info info) {
  return getter(env, info,
                [&](const Record& r) { return write_json_web_key(env, jwk_of(r, true)); });
}
napi_value public_key_jwk(napi_env env, napi_callback_info info) {
  return getter(env, info,
                [&](const Record& r) { return write_json_web_key(env, jwk_of(r, false)); });
}

// A signer or verifier over a snapshot of the key pair.
napi_value hand_out(napi_env env, napi_callback_info info, const ClassTag& cls) {
  return getter(env, info, [&](const Record& r) {
    // The one text serves both steps below, for example "Failed to create instance of class
    // `KeyPairSigner`". The string must stay alive until wrap_native has used its c_str pointer.
    const std::string failure =
        std::string("Failed to create instance of class `") + cls.name + "`";
    // The constructor is looked up by class name, so the signer and verifier classes must be
    // registered before a key pair hands one out.
    napi_value object = new_native_instance(env, class_constructor(env, cls.name), failure);
    // make_shared copies the whole record, and the const type keeps it from changing. Setting a
    // new key on the pair afterwards doesn't alter this object, and pending calls can share the
    // copy without locking.
    wrap_native(env, object, cls, std::make_shared<const Record>(r), failure.c_str());
    return object;
  });
}

napi_value signer(napi_env env, napi_callback_info info) {
  return hand_out(env, info, kSignerClass);
}
napi_value verifier(napi_env env, napi_callback_info info) {
  return hand_out(env, info, kVerifierClass);
}

napi_value sign(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kSign);
    // The type and tag must match what hand_out wrapped: a const Record under kSignerClass. A
    // verifier carries the other tag even though its record has the same type.
    auto key = unwrap_native<const Record>(env, args.self(), kSignerClass);
    std::vector<Bytes> data =
        args.read(0, RecordArgument{"KeyPairSignerOptions"}).byte_list("data");
    // The lambda holds the snapshot by shared_ptr and owns the data, so signing can finish even if
    // the signer object has been collected.
    return spawn(
        env, [key, data = std::move(data)] { return bytes_outcome(key_pair_sign(*key, data)); });
  });
}

napi_value verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kVerify);
    auto key = unwrap_native<const Record>(env, args.self(), kVerifierClass);
    JsRecord record = args.read(0, RecordArgument{"KeyPairVerifierOptions"});
    // The data is converted before the signature, so when both are bad the error is about `data`.
    std::vector<Bytes> data = record.byte_list("data");
    Bytes signature = record.bytes("signature");
    // The promise carries the verdict as a boolean through bool_outcome, where sign gives bytes.
    return spawn(env, [key, data = std::move(data), signature = std::move(signature)] {
      return bool_outcome(key_pair_verify(*key, data, signature));
    });
  });
}

}  // namespace

// Takes the record by value and moves it into fresh shared storage, so two objects wrapped from
// the same source don't see each other's changes. The object must not carry a record yet, as is
// the case for one the constructor left empty.
void wrap_key_pair(napi_env env, napi_value object, sig::Bls12381G2KeyPair record) {
  wrap_native(env, object, kKeyPairClass, std::make_shared<Record>(std::move(record)),
              "Failed to initialize class `constructor`");
}

// The first list holds the five read-write fields and the second the remaining members. Entries
// ending in true are static, and those with a getter in third place are read-only properties, so
// privateKeyBuffer is read without parentheses while privateKeyJwk is called.
void register_key_pair(napi_env env, napi_value exports) {
  define_class(env, exports, kKeyPairClass.name, &construct,
               {{"id", nullptr, &get_id, &set_id},
                {"controller", nullptr, &get_controller, &set_controller},
                {"privateKeyInner", nullptr, &get_private_inner, &set_private_inner},
                {"publicKeyInner", nullptr, &get_public_inner, &set_public_inner},
                {"type", nullptr, &get_type, &set_type}},
               {{"fingerprint", &fingerprint},
                {"fingerprintFromPublicKey", &fingerprint_from_public_key, nullptr, nullptr, true},
                {"from", &key_pair_from, nullptr, nullptr, true},
                {"fromFingerprint", &key_pair_from_fingerprint, nullptr, nullptr, true},
                {"fromJwk", &key_pair_from_jwk, nullptr, nullptr, true},
                {"generate", &key_pair_generate, nullptr, nullptr, true},
                {"privateKey", nullptr, &get_private_key},
                {"privateKeyBuffer", nullptr, &get_private_buffer},
                {"privateKeyJwk", &private_key_jwk},
                {"publicKey", nullptr, &get_public_key},
                {"publicKeyBuffer", nullptr, &get_public_buffer},
                {"publicKeyJwk", &public_key_jwk},
                {"signer", &signer},
                {"verifier", &verifier},
                {"verifyFingerprint", &verify_fingerprint}});
}

// Both classes refuse construction from scripts through not_constructible, so instances come from
// signer() and verifier(), which attach the key snapshot that sign and verify unwrap.
void register_key_pair_signer(napi_env env, napi_value exports) {
  define_class(env, exports, kSignerClass.name, &not_constructible, {}, {{"sign", &sign}});
  define_class(env, exports, kVerifierClass.name, &not_constructible, {}, {{"verify", &verify}});
}

}  // namespace quorv::node::bls_signatures
