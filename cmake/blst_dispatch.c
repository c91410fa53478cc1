/* Load-time choice between blst's ADX field arithmetic (mulx, adcx, adox) and its
   portable x86-64 code. blst 0.3.10 picks one at compile time only, and code built
   with ADX faults on a CPU without it; here both are linked, the portable entry
   points renamed to quorv_blstq_*, and each name that blst's C code calls is an
   ifunc that the dynamic loader binds once, from CPUID. */
#include <cpuid.h>

/* Runs during relocation, before any sanitizer runtime is ready. */
__attribute__((no_sanitize("address", "undefined"))) static int quorv_blst_has_adx(void) {
  unsigned a, b, c, d;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return 0;
  return (b & (1u << 19)) && (b & (1u << 8)); /* ADX and BMI2 */
}

#define QUORV_BLST_DISPATCH(name, adx_name)                                                        \
  void quorv_blstq_##name(void);                                                                   \
  void adx_name(void);                                                                             \
  __attribute__((no_sanitize("address", "undefined"))) static void (*resolve_##name(void))(void) { \
    return quorv_blst_has_adx() ? adx_name : quorv_blstq_##name;                                   \
  }                                                                                                \
  void name(void) __attribute__((ifunc("resolve_" #name)));

QUORV_BLST_DISPATCH(mul_mont_sparse_256, mulx_mont_sparse_256)
QUORV_BLST_DISPATCH(sqr_mont_sparse_256, sqrx_mont_sparse_256)
QUORV_BLST_DISPATCH(from_mont_256, fromx_mont_256)
QUORV_BLST_DISPATCH(redc_mont_256, redcx_mont_256)
QUORV_BLST_DISPATCH(mul_mont_384, mulx_mont_384)
QUORV_BLST_DISPATCH(sqr_mont_384, sqrx_mont_384)
QUORV_BLST_DISPATCH(sqr_n_mul_mont_384, sqrx_n_mul_mont_384)
QUORV_BLST_DISPATCH(sqr_n_mul_mont_383, sqrx_n_mul_mont_383)
QUORV_BLST_DISPATCH(mul_384, mulx_384)
QUORV_BLST_DISPATCH(sqr_384, sqrx_384)
QUORV_BLST_DISPATCH(redc_mont_384, redcx_mont_384)
QUORV_BLST_DISPATCH(from_mont_384, fromx_mont_384)
QUORV_BLST_DISPATCH(sgn0_pty_mont_384, sgn0x_pty_mont_384)
QUORV_BLST_DISPATCH(sgn0_pty_mont_384x, sgn0x_pty_mont_384x)
QUORV_BLST_DISPATCH(ct_inverse_mod_383, ctx_inverse_mod_383)
QUORV_BLST_DISPATCH(mul_mont_384x, mulx_mont_384x)
QUORV_BLST_DISPATCH(sqr_mont_384x, sqrx_mont_384x)
QUORV_BLST_DISPATCH(sqr_mont_382x, sqrx_mont_382x)
QUORV_BLST_DISPATCH(mul_382x, mulx_382x)
QUORV_BLST_DISPATCH(sqr_382x, sqrx_382x)
