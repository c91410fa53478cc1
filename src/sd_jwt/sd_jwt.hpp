#pragma once
// Everything the doors use of SD-JWT.

#include "sd_jwt/error.hpp"
#include "sd_jwt/issuer.hpp"
#include "sd_jwt/restore.hpp"
#include "sd_jwt/utils.hpp"
#include "sd_jwt/verifier.hpp"
