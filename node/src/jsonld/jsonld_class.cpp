/*
 * Gives scripts a class for JSON-LD processing whose objects each hold a session. The constructor
 * builds that state and wraps it into the JavaScript object; each method unwraps it from `this`,
 * converts its arguments while JavaScript values can be read, and calls an operation from
 * tasks.hpp. Most methods hand that operation to a shared helper and return a promise. Framing
 * does its own queueing, because its work may move between two pools, and fromRDF finishes before
 * it returns. Queued jobs hold the state by shared pointer, so it outlives an object collected
 * while calls are pending.
 */
#include "jsonld/jsonld_class.hpp"

#include <memory>
#include <utility>

#include "jsonld/tasks.hpp"
#include "proofs/framework/call_options.hpp"
#include "shared/call_args.hpp"
#include "shared/js_builtins.hpp"
#include "shared/js_json.hpp"
#include "shared/js_values.hpp"
#include "shared/json_outcome.hpp"
#include "shared/module_state.hpp"
#include "shared/native_class.hpp"
#include "shared/pools.hpp"
#include "shared/settlement.hpp"

namespace quorv::node::jsonld {
namespace {

using json::Json;

// The same tag is given to wrap_native in the constructor and to unwrap_native in receiver, so
// both must keep using this one. Its name is also the exported class name.
const ClassTag kJsonLd{{0x6a736f6e6c645f71ULL, 0x756f72765f6e6f64ULL}, "JsonLd"};

// Passes a failure's text on unchanged. The `node::` qualifier below is needed because this
// function's own name hides the shared json_outcome.
Outcome json_outcome(TaskResult<Json> result) {
  if (!result) return Outcome::failure(std::move(result).error());
  return node::json_outcome(std::move(result).value());
}

constexpr Member kConstructor{"JsonLd", {"options"}};
constexpr Member kExpand{"JsonLd.expand", {"input", "options"}};
constexpr Member kCompact{"JsonLd.compact", {"input", "context", "options"}};
constexpr Member kFlatten{"JsonLd.flatten", {"input", "context", "options"}};
constexpr Member kFrame{"JsonLd.frame", {"input", "frame", "options"}};
constexpr Member kToRdf{"JsonLd.toRDF", {"input", "options"}};
constexpr Member kCanonize{"JsonLd.canonize", {"input", "options"}};
constexpr Member kFromRdf{"JsonLd.fromRDF", {"input", "options"}};

// The receiver's state, checked before any argument is read.
template <std::size_t N>
std::shared_ptr<JsonLdState> receiver(napi_env env, const MemberArgs<N>& args) {
  return unwrap_native<JsonLdState>(env, args.self(), kJsonLd);
}

// N-Quads text (a string, or a String object's text) or a dataset, the JSON
// array of quads; the operation would read anything else as an empty dataset.
Json read_dataset(napi_env env, napi_value value) {
  napi_valuetype type;
  check(napi_typeof(env, value, &type), "Failed to get the type of a napi value");
  switch (type) {
    case napi_string:
      return Json(js_to_string(env, value));
    case napi_object:
      // A String object reports napi_object just as an array does, so it is tried first. An object
      // that is neither leaves the switch for the refusal below.
      if (std::optional<std::string> text =
              module_state(env).builtins->string_object_text(env, value))
        return Json(std::move(*text));
      if (is_js_array(env, value)) return js_to_json(env, value);
      break;
    // These do have a JSON form, so js_to_json would not stop them; they are sent to the refusal
    // here instead.
    case napi_null:
    case napi_boolean:
    case napi_number:
      break;
    default:
      return js_to_json(env, value);  // refused: no JSON form
  }
  throw CallError::invalid_arg("expected N-Quads text or an array of quads, found " +
                               describe_value(env, value));
}

// The body runs after the callback has returned, so it must own everything it uses. It must not
// capture `env` or a napi_value, which belong to the JavaScript thread and, for values, to the
// callback's scope.
template <class Body>
napi_value spawn(napi_env env, Body body) {
  PendingCall call;
  napi_value promise = begin_call(env, call);
  run_call(call, [body = std::move(body)] { return json_outcome(body()); });
  return promise;
}

napi_value construct(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    MemberArgs<1> args(env, info, kConstructor);
    // With native_creation set, the object goes back with no options read and no state wrapped
    // here.
    if (module_state(env).native_creation) return args.self();
    std::optional<Json> options = args.read(0, js_to_optional_json_object);
    // Omitted options give a session with an empty document map, not an error. The state is shared
    // because pending jobs hold it as well as the object.
    auto state = std::make_shared<JsonLdState>(
        options ? quorv::jsonld::signatures::read_contexts_option(*options)
                : document_loader::DocumentMap{});
    wrap_native(env, args.self(), kJsonLd, std::move(state),
                "Failed to initialize class `constructor`");
    return args.self();
  });
}

// Sets the pattern that compact, flatten, to_rdf and canonize follow: `this` is checked first, the
// arguments become JsonText here, and only the job calls value() on them to get Json. The captures
// are moved in, so no large text is copied on the way.
napi_value expand(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<2> args(env, info, kExpand);
    auto state = receiver(env, args);
    JsonText input = args.read(0, js_to_json_text);
    std::optional<JsonText> options = args.read(1, js_to_optional_json_object_text);
    return spawn(env, [state, input = std::move(input), options = std::move(options)] {
      // The qualifier picks the operation from tasks.hpp; a bare `expand` would find this
      // callback.
      return jsonld::expand(*state, input.value(), optional_value(options));
    });
  });
}

napi_value compact(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<3> args(env, info, kCompact);
    auto state = receiver(env, args);
    JsonText input = args.read(0, js_to_json_text);
    // Read as any JSON value and not just an object, since a JSON-LD context may also be a string
    // or an array.
    JsonText context = args.read(1, js_to_json_text);
    std::optional<JsonText> options = args.read(2, js_to_optional_json_object_text);
    return spawn(env, [state, input = std::move(input), context = std::move(context),
                       options = std::move(options)] {
      return jsonld::compact(*state, input.value(), context.value(), optional_value(options));
    });
  });
}

napi_value flatten(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<3> args(env, info, kFlatten);
    auto state = receiver(env, args);
    JsonText input = args.read(0, js_to_json_text);
    // Unlike in compact, the context may be left out; the operation then receives an empty
    // optional.
    std::optional<JsonText> context = args.read(1, js_to_optional_json_text);
    std::optional<JsonText> options = args.read(2, js_to_optional_json_object_text);
    return spawn(env, [state, input = std::move(input), context = std::move(context),
                       options = std::move(options)] {
      return jsonld::flatten(*state, input.value(), optional_value(context),
                             optional_value(options));
    });
  });
}

// Does not use spawn, because the engine decides where the work runs. A first job on the call pool
// converts the inputs and resolves the engine. Engine::First then frames and settles on the spot,
// while the other engine gets a second job that takes over the inputs and the duty to settle.
napi_value frame(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<3> args(env, info, kFrame);
    auto state = receiver(env, args);
    JsonText input_text = args.read(0, js_to_json_text);
    JsonText frame_text = args.read(1, js_to_json_text);
    std::optional<JsonText> options = args.read(2, js_to_optional_json_object_text);
    PendingCall call;
    napi_value promise = begin_call(env, call);
    // Both pools are fetched on the calling thread, and the first job carries its own copy of
    // `framing` instead of asking for the pools again from a worker.
    auto framing = current_pools().framing;
    auto pool = current_pools().calls;
    if (!pool) return promise;
    // The switch is read when the call starts to run; the second engine's
    // job then moves to the framing pool, freeing this worker.
    pool->submit([call, framing, state, input_text = std::move(input_text),
                  frame_text = std::move(frame_text), options_text = std::move(options)]() mutable {
      quorv::jsonld::Engine engine;
      // Declared outside the try so that the second job can take them over after it. The try
      // covers the conversions as well as the first engine's run, so an exception from either
      // settles the promise as a failure.
      Json input, frame;
      Options options;
      try {
        input = input_text.value();
        frame = frame_text.value();
        options = optional_value(options_text);
        // Resolved once and then passed along, so that both jobs of one call agree on the engine
        // even if the switch changes between them.
        engine = frame_engine();
        if (engine == quorv::jsonld::Engine::First) {
          call.settle(json_outcome(jsonld::frame(*state, input, frame, options, engine)));
          return;
        }
      } catch (...) {
        call.settle(Outcome::failure("Panic in async function"));
        return;
      }
      // Takes the converted values and not the JsonText, so the framing pool's thread has only the
      // framing left to do.
      auto job = [state, engine, input = std::move(input), frame = std::move(frame),
                  options = std::move(options)]() -> Outcome {
        // A standard exception is reported with its own message. Anything else passes through to
        // settling_task, which is given the general text for that case.
        try {
          return json_outcome(jsonld::frame(*state, input, frame, options, engine));
        } catch (const std::exception& e) {
          return Outcome::failure(std::string("frame (v2) join: ") + e.what());
        }
      };
      if (framing) framing->submit(settling_task(call, std::move(job), "Panic in async function"));
    });
    return promise;
  });
}

napi_value to_rdf(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<2> args(env, info, kToRdf);
    auto state = receiver(env, args);
    JsonText input = args.read(0, js_to_json_text);
    std::optional<JsonText> options = args.read(1, js_to_optional_json_object_text);
    return spawn(env, [state, input = std::move(input), options = std::move(options)] {
      return jsonld::to_rdf(*state, input.value(), optional_value(options));
    });
  });
}

napi_value canonize(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<2> args(env, info, kCanonize);
    auto state = receiver(env, args);
    JsonText input = args.read(0, js_to_json_text);
    std::optional<JsonText> options = args.read(1, js_to_optional_json_object_text);
    // The result is a JSON string holding the canonical text, so the promise gives the script a
    // string and not an object.
    return spawn(env, [state, input = std::move(input), options = std::move(options)] {
      return jsonld::canonize(*state, input.value(), optional_value(options));
    });
  });
}

// Runs the whole operation on the JavaScript thread and hands back the value itself, so a large
// dataset blocks the script until it is done. With no job to feed, the arguments are read straight
// into Json.
napi_value from_rdf(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<2> args(env, info, kFromRdf);
    auto state = receiver(env, args);
    Json input = args.read(0, read_dataset);
    Options options = args.read(1, js_to_optional_json_object);
    auto result = jsonld::from_rdf(*state, input, options);
    // The text already starts with "fromRDF failed: ", added in tasks.cpp, so no prefix is put on
    // here.
    if (!result) throw CallError::generic(std::move(result).error());
    return json_to_js(env, *result);
  });
}

}  // namespace

void register_class(napi_env env, napi_value exports) {
  // These are the attributes of a property made by plain assignment. Methods written in a
  // JavaScript class body would not be enumerable; these are.
  constexpr auto kMethod =
      static_cast<napi_property_attributes>(napi_writable | napi_enumerable | napi_configurable);
  const napi_property_descriptor methods[] = {
      {"canonize", nullptr, &canonize, nullptr, nullptr, nullptr, kMethod, nullptr},
      {"compact", nullptr, &compact, nullptr, nullptr, nullptr, kMethod, nullptr},
      {"expand", nullptr, &expand, nullptr, nullptr, nullptr, kMethod, nullptr},
      {"flatten", nullptr, &flatten, nullptr, nullptr, nullptr, kMethod, nullptr},
      {"frame", nullptr, &frame, nullptr, nullptr, nullptr, kMethod, nullptr},
      {"fromRDF", nullptr, &from_rdf, nullptr, nullptr, nullptr, kMethod, nullptr},
      {"toRDF", nullptr, &to_rdf, nullptr, nullptr, nullptr, kMethod, nullptr},
  };
  // The methods go on the prototype as plain functions: methods defined with
  // the class would carry a receiver signature, and V8 would refuse a
  // foreign `this` before the member can answer with its own text.
  napi_value cls;
  napi_value prototype;
  // The class is defined with its constructor alone. Each later step runs only if the one before
  // it succeeded, so `cls` and `prototype` are not read before they are set, and the error carries
  // the status of the first step that failed. Exporting comes last, so scripts do not see a class
  // without its methods.
  napi_status status =
      napi_define_class(env, kJsonLd.name, NAPI_AUTO_LENGTH, &construct, nullptr, 0, nullptr, &cls);
  if (status == napi_ok) status = napi_get_named_property(env, cls, "prototype", &prototype);
  if (status == napi_ok)
    status = napi_define_properties(env, prototype, sizeof(methods) / sizeof(methods[0]), methods);
  if (status == napi_ok) status = napi_set_named_property(env, exports, kJsonLd.name, cls);
  if (status != napi_ok) throw CallError(status, "Failed to register class `JsonLd`");
}

}  // namespace quorv::node::jsonld
