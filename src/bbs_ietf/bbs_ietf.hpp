#pragma once
// IETF BBS signatures over BLS12-381 in the SHA-256 and SHAKE-256 ciphersuites.

#include "bbs_ietf/blind_sign.hpp"
#include "bbs_ietf/ciphersuite.hpp"
#include "bbs_ietf/domain.hpp"
#include "bbs_ietf/error.hpp"
#include "bbs_ietf/generators.hpp"
#include "bbs_ietf/keygen.hpp"
#include "bbs_ietf/octets.hpp"
#include "bbs_ietf/proof.hpp"
#include "bbs_ietf/sign.hpp"
#include "bbs_ietf/types.hpp"
