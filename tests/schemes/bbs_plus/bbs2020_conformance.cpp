// bbs2020-conformance --suite DIR [--min-pass N]
// Runs every check of the BBS+ 2020 test data: key generation, generators,
// challenges, signatures and derived proofs byte for byte, then the linked-data
// documents through the suites. One line per failing check, then
// "N passed, N failed, N skipped".

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "bbs2020_suite_checks.hpp"
#include "schemes/bbs_plus/hash_to_g1.hpp"
#include "schemes/bbs_plus/keys.hpp"
#include "schemes/bbs_plus/proof.hpp"
#include "vectors.hpp"

using namespace quorv;
using namespace quorv::bbs_signatures;
using bbs_test::b58;
using bbs_test::b64;
using bbs_test::hex;

namespace {

// A check passes by returning an empty string; other text is the reason it failed. An exception
// derived from std::exception is turned into a reason too, so one bad entry fails its own check
// and the run goes on to the next.
struct Tally {
  int passed = 0, failed = 0, skipped = 0;
  void check(const std::string& id, const std::function<std::string()>& run) {
    std::string why;
    try {
      why = run();
    } catch (const std::exception& e) {
      why = std::string("exception: ") + e.what();
    }
    if (why.empty()) {
      ++passed;
    } else {
      ++failed;
      std::printf("FAIL %s: %s\n", id.c_str(), why.c_str());
    }
  }
};

std::string hex_of(ByteView b) { return codec::hex_encode(b); }

void keygen_checks(const json::Json& vectors, Tally& t) {
  for (const auto& k : vectors["keys"]) {
    t.check("keygen " + k["source"].get<std::string>(), [&]() -> std::string {
      // Entries with a seed go through the whole key generation and are compared on secret key,
      // public key and its base58 form. The others give only the secret key, from which the public
      // key is worked out below with blst directly.
      if (k["seedHex"].is_string()) {
        Bytes seed = hex(k["seedHex"]);
        auto pair = generate_bls12381_g2_key_pair(ByteView(seed));
        if (!pair) return pair.error().display();
        if (hex_of(*pair->secret_key) != k["secretKeyHex"]) return "secret key differs";
        if (hex_of(*pair->public_key) != k["publicKeyHex"]) return "public key differs";
        if (codec::base58_encode(*pair->public_key) != k["publicKeyBase58"])
          return "base58 differs";
        return "";
      }
      Bytes sk = hex(k["secretKeyHex"]);
      auto x = read_scalar(sk.data());
      if (!x) return "secret key not below r";
      blst_scalar s = x->to_blst();
      blst_p2 w;
      blst_sk_to_pk_in_g2(&w, &s);
      uint8_t pk[96];
      blst_p2_compress(pk, &w);
      return hex_of(ByteView(pk, 96)) == k["publicKeyHex"] ? "" : "public key differs";
    });
  }
}

void generator_checks(const json::Json& v, Tally& t) {
  Bytes pk = b58(v["publicKeyBase58"]);
  auto w = read_public_key(pk.data());
  // The checks below need the public key point, so an unreadable key is recorded as one failure
  // and the rest of the function is left out.
  if (!w) {
    t.check("generators", [] { return std::string("public key does not read"); });
    return;
  }
  const uint64_t count = v["messageCount"].get<uint64_t>();
  // The result is tested inside the checks that use it, so a failed expansion is reported by each
  // of them, while the uncompressed key and map checks still run.
  auto key = expand_public_key(*w, count);
  t.check("generators: uncompressed key", [&]() -> std::string {
    uint8_t unc[192];
    blst_p2_affine_serialize(unc, &w->p);
    return hex_of(ByteView(unc, 192)) == v["wUncompressedHex"] ? "" : "differs";
  });
  t.check("generators: h0 single-element maps", [&]() -> std::string {
    const auto& h0 = v["h0"];
    Bytes u0 = hex(h0["u0Hex"]), u1 = hex(h0["u1Hex"]);
    blst_fp f0, f1;
    blst_fp_from_bendian(&f0, u0.data());
    blst_fp_from_bendian(&f1, u1.data());
    // Each field element is mapped under both sign rules: false gives the point with the RFC 9380
    // sign, true the one with this scheme's sign. The name picks the matching member of h0, so a
    // swapped flag shows up as a mismatch.
    for (auto [rule, name] : {std::pair{false, "mapToCurveClearedRfc9380Sign"},
                              std::pair{true, "mapToCurveClearedThisSchemeSign"}}) {
      if (hex_of(g1_compressed(map_to_g1(f0, rule))) != h0[name]["u0"])
        return std::string(name) + " u0";
      if (hex_of(g1_compressed(map_to_g1(f1, rule))) != h0[name]["u1"])
        return std::string(name) + " u1";
    }
    return "";
  });
  t.check("generators: h0", [&]() -> std::string {
    if (!key) return key.error();
    // Hashing the published input comes before the comparison with key->h0, so a fault in the hash
    // itself is told apart from one in how the input is built.
    if (hex_of(g1_compressed(hash_to_g1(hex(v["h0"]["hashToCurveInputHex"])))) !=
        v["h0"]["pointCompressedHex"])
      return "hash of the given input differs";
    return hex_of(g1_compressed(key->h0)) == v["h0"]["pointCompressedHex"] ? "" : "h0 differs";
  });
  for (const auto& h : v["h"]) {
    const uint64_t i = h["index"].get<uint64_t>();
    t.check("generators: h[" + std::to_string(i) + "]", [&]() -> std::string {
      if (!key) return key.error();
      // Each index in the data has to be below messageCount, the count the key was expanded for.
      return hex_of(g1_compressed(key->h[i])) == h["pointCompressedHex"] ? "" : "differs";
    });
  }
  t.check("message scalars", [&]() -> std::string {
    for (const auto& m : v["messageScalarsOfFixtureProofs1"])
      if (hex_of(hash_to_scalar(as_bytes(m["message"].get<std::string>())).to_be()) !=
          m["scalarHex"])
        return "scalar of " + m["message"].get<std::string>();
    return "";
  });
}

// Rebuilds each challenge from the proof's own bytes: the points are cut out at their offsets, the
// hidden indexes come from the intermediates, and the hash must equal the published one.
void challenge_checks(const json::Json& inter, const json::Json& byte_level, Tally& t) {
  for (const auto& c : inter["challenges"]) {
    const std::string id = c["id"];
    t.check("challenge " + id, [&]() -> std::string {
      const json::Json* entry = nullptr;
      for (const auto& p : byte_level["proofs"])
        if (p["id"] == id) entry = &p;
      if (!entry) return "no such proof";
      Bytes pk = b58((*entry)["publicKeyBase58"]);
      Bytes proof = b64((*entry)["proofBase64"]);
      Bytes nonce = b64((*entry)["nonceBase64"]);
      // The first two bytes are the message count, high byte first, and a bitvector of count / 8 +
      // 1 bytes follows. For 10 messages that is 2 bytes, so the points start at offset 4.
      const uint64_t count = uint64_t(proof[0]) << 8 | proof[1];
      const size_t off = 2 + count / 8 + 1;
      auto key = expand_public_key(*read_public_key(pk.data()), count);
      if (!key) return key.error();
      // Three 48-byte points take 144 bytes and a 4-byte length follows, so the first sub-proof,
      // which opens with t1, starts at 148. It is 116 bytes long and the second follows without a
      // length of its own, putting t2 at 264.
      auto a_prime = read_g1(proof.data() + off), a_bar = read_g1(proof.data() + off + 48),
           d = read_g1(proof.data() + off + 96), t1 = read_g1(proof.data() + off + 148),
           t2 = read_g1(proof.data() + off + 148 + 116);
      if (!a_prime || !a_bar || !d || !t1 || !t2) return "points do not read";
      std::vector<uint64_t> hidden = c["hiddenIndexes"].get<std::vector<uint64_t>>();
      if (hex_of(hash_to_scalar(nonce).to_be()) != c["nonceScalarHex"]) return "nonce scalar";
      Scalar ch = proof_challenge(*key, *a_prime, *a_bar, *d, *t1, *t2, hidden, ByteView(nonce));
      return hex_of(ch.to_be()) == c["challengeHex"] ? "" : "challenge differs";
    });
  }
}

void signature_checks(const json::Json& v, Tally& t) {
  for (const auto& s : v["signatures"]) {
    t.check("bls_verify " + s["id"].get<std::string>(), [&]() -> std::string {
      Bytes pk = b58(s["publicKeyBase58"]);
      const bool valid = s["expected"] == "valid";
      auto sig = codec::base64_decode(s["signatureBase64"].get<std::string>());
      // For an entry expected to be invalid, refusal at any stage will do: undecodable base64, an
      // error from bls_verify or a plain false. A valid entry needs the value true.
      if (!sig) return valid ? "signature is not canonical base64" : "";
      auto texts = s["messages"].get<std::vector<std::string>>();
      auto views = message_views(texts);
      auto r = bls_verify(pk, views, *sig);
      if (!r) return valid ? r.error().display() : "";
      return *r == valid ? "" : (valid ? "did not verify" : "verified");
    });
  }
  for (const auto& p : v["proofs"]) {
    t.check("bls_verify_proof " + p["id"].get<std::string>(), [&]() -> std::string {
      Bytes pk = b58(p["publicKeyBase58"]);
      Bytes proof = b64(p["proofBase64"]);
      Bytes nonce = b64(p["nonceBase64"]);
      auto texts = p["revealedMessages"].get<std::vector<std::string>>();
      auto views = message_views(texts);
      const uint64_t count = uint64_t(proof[0]) << 8 | proof[1];
      // The set yields its indexes in ascending order, so revealedIndexes has to be listed that
      // way too.
      auto shown = bitvector_to_revealed(ByteView(proof).subspan(2, count / 8 + 1));
      if (std::vector<uint64_t>(shown.begin(), shown.end()) !=
          p["revealedIndexes"].get<std::vector<uint64_t>>())
        return "revealed indexes differ";
      auto r = bls_verify_proof(pk, proof, views, ByteView(nonce));
      const bool valid = p["expected"] == "valid";
      // Here success of the result itself is the verdict, since a proof that does not verify comes
      // back as an error, whereas for bls_verify above the bool inside the result decides.
      if (r.ok() != valid) return valid ? r.error().display() : "verified";
      return "";
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string suite;
  int min_pass = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--suite")) suite = argv[i + 1];
    if (!std::strcmp(argv[i], "--min-pass")) min_pass = std::atoi(argv[i + 1]);
  }
  if (suite.empty()) suite = QUORV_SHARED_DIR "/testsuites/bbs-2020";
  for (const char* file : {"derived/keygen-vectors.json", "derived/byte-level-vectors.json",
                           "derived/intermediates.json"}) {
    // An absent file ends the run with 77 before any check, apart from the 1 given for files that
    // do not read and for failed checks.
    if (test_files::report_absent(suite, file)) return 77;
  }
  auto keygen = bbs_test::read_json_file(suite + "/derived/keygen-vectors.json");
  auto byte_level = bbs_test::read_json_file(suite + "/derived/byte-level-vectors.json");
  auto inter = bbs_test::read_json_file(suite + "/derived/intermediates.json");
  if (!keygen || !byte_level || !inter) {
    std::printf("bbs-2020 suite files do not read\n");
    return 1;
  }
  Tally t;
  keygen_checks(*keygen, t);
  generator_checks(*inter, t);
  challenge_checks(*inter, *byte_level, t);
  signature_checks(*byte_level, t);
  bbs_test::suite_checks(
      suite, *byte_level,
      [&](const std::string& id, const std::function<std::string()>& run) { t.check(id, run); });
  std::printf("%d passed, %d failed, %d skipped\n", t.passed, t.failed, t.skipped);
  // A run without failures still returns 1 when fewer than min_pass checks passed: with --min-pass
  // 50, 49 passed and 0 failed is not a success. This catches data files that hold fewer entries
  // than expected.
  return (t.failed == 0 && t.passed >= min_pass) ? 0 : 1;
}
