#pragma once
// IETF BBS signatures over BLS12-381 in the SHA-256 and SHAKE-256 ciphersuites.

#include "schemes/bbs_ietf/blind_sign.hpp"
#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/domain.hpp"
#include "schemes/bbs_ietf/error.hpp"
#include "schemes/bbs_ietf/generators.hpp"
#include "schemes/bbs_ietf/keygen.hpp"
#include "schemes/bbs_ietf/octets.hpp"
#include "schemes/bbs_ietf/proof.hpp"
#include "schemes/bbs_ietf/sign.hpp"
#include "schemes/bbs_ietf/types.hpp"
