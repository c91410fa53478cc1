#pragma once
// Everything the doors use of JOSE.

#include "jose/content_encryption.hpp"
#include "jose/error.hpp"
#include "jose/jwe.hpp"
#include "jose/jwk.hpp"
#include "jose/jws.hpp"
#include "jose/names.hpp"
