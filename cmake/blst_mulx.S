/* blst's ADX field arithmetic, assembled beside the portable code; blst_dispatch.c
   chooses between them at load time. */
#if defined(__x86_64__) && defined(__ELF__)
#include "elf/mulx_mont_384-x86_64.s"
#include "elf/mulx_mont_256-x86_64.s"
#include "elf/ctx_inverse_mod_384-x86_64.s"
#endif
