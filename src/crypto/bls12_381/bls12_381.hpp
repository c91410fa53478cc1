#pragma once
// BLS12-381 over blst: values, constant-time and multi-scalar multiplication, pairings,
// expand_message and hashing to scalars and to G1.

#include "crypto/bls12_381/arith.hpp"
#include "crypto/bls12_381/expand_message.hpp"
#include "crypto/bls12_381/hash_to.hpp"
#include "crypto/bls12_381/random_scalar.hpp"
#include "crypto/bls12_381/types.hpp"
