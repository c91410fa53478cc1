#pragma once
// The bytes an IRI holds as they are in N-Quads, found sixteen at a time: IRIs
// are long, and both the reader and the writer scan every one of them.

#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorv::rdf::nquads {

// Not '>', a blank, a control byte, a backslash or another byte N-Quads
// escapes in an IRI.
inline constexpr std::array<bool, 256> kPlainIriByte = [] {
  std::array<bool, 256> table{};
  for (int c = 0x21; c < 0x100; ++c) table[c] = true;
  for (unsigned char c : {'>', '"', '<', '\\', '^', '`', '{', '|', '}'}) table[c] = false;
  return table;
}();

// Index of the first byte from `i` that is not a plain ASCII IRI byte (the
// end of `s` if none).
inline std::size_t plain_ascii_iri_run(std::string_view s, std::size_t i) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(0x21);
  while (i + 16 <= s.size()) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    // Signed compare: control bytes, the blank and every byte >= 0x80.
    __m128i bad = _mm_cmplt_epi8(v, space);
    for (char c : {'>', '"', '<', '\\', '^', '`', '{', '|', '}'})
      bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
    int mask = _mm_movemask_epi8(bad);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#endif
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80 &&
         kPlainIriByte[static_cast<unsigned char>(s[i])])
    ++i;
  return i;
}

}  // namespace quorv::rdf::nquads
