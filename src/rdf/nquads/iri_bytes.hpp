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
  if (i + 16 <= s.size()) {
    const __m128i space = _mm_set1_epi8(0x21);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backtick = _mm_set1_epi8('`');
    // '<' and '>', '\\' and '^', differ only in bit 1.
    const __m128i bit1 = _mm_set1_epi8(2);
    const __m128i angle = _mm_set1_epi8('>');
    const __m128i caret = _mm_set1_epi8('^');
    // '{', '|' and '}': above 'z' and below '~'.
    const __m128i z = _mm_set1_epi8('z');
    const __m128i tilde = _mm_set1_epi8('~');
    auto bad_bytes = [&](std::size_t at) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
      // Signed compare: control bytes, the blank and every byte >= 0x80.
      __m128i bad = _mm_cmplt_epi8(v, space);
      bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, quote));
      bad = _mm_or_si128(bad, _mm_cmpeq_epi8(v, backtick));
      __m128i folded = _mm_or_si128(v, bit1);
      bad = _mm_or_si128(bad, _mm_cmpeq_epi8(folded, angle));
      bad = _mm_or_si128(bad, _mm_cmpeq_epi8(folded, caret));
      bad = _mm_or_si128(bad, _mm_and_si128(_mm_cmpgt_epi8(v, z), _mm_cmplt_epi8(v, tilde)));
      return static_cast<unsigned>(_mm_movemask_epi8(bad));
    };
    do {
      unsigned mask = bad_bytes(i);
      if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
      i += 16;
    } while (i + 16 <= s.size());
    if (i == s.size()) return i;
    // The last sixteen bytes, overlapping those already seen (masked off).
    const std::size_t last = s.size() - 16;
    unsigned mask = bad_bytes(last) & ~((1u << (i - last)) - 1);
    return mask != 0 ? last + static_cast<std::size_t>(__builtin_ctz(mask)) : s.size();
  }
#endif
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80 &&
         kPlainIriByte[static_cast<unsigned char>(s[i])])
    ++i;
  return i;
}

}  // namespace quorv::rdf::nquads
