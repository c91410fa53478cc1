#include "shared/native_class.hpp"

namespace quorv::node {

CallError unwrap_error(const ClassTag& cls) {
  return CallError::invalid_arg(std::string("Failed to unwrap exclusive reference of `") +
                                cls.name + "` type from napi value");
}

}  // namespace quorv::node
