#pragma once
// Well-formedness of language tags: the Language-Tag production of RFC 5646
// (langtag, privateuse or grandfathered), letters compared without case.

#include <string_view>

namespace quorv::bcp47 {

bool is_well_formed(std::string_view tag);

}  // namespace quorv::bcp47
