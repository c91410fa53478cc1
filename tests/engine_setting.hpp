#pragma once
// Sets the JSON-LD engine switch (ZORVANEK_JSONLD_V2) for one scope and puts
// back what it was, so that one test's choice does not leak into the next.

#include <stdlib.h>

#include <optional>
#include <string>

namespace quorv::test_env {

class EngineSetting {
 public:
  // nullptr: the switch unset.
  explicit EngineSetting(const char* value) {
    if (const char* old = getenv(kName)) old_ = old;
    if (value)
      setenv(kName, value, 1);
    else
      unsetenv(kName);
  }
  ~EngineSetting() {
    if (old_)
      setenv(kName, old_->c_str(), 1);
    else
      unsetenv(kName);
  }
  EngineSetting(const EngineSetting&) = delete;
  EngineSetting& operator=(const EngineSetting&) = delete;

 private:
  static constexpr const char* kName = "ZORVANEK_JSONLD_V2";
  std::optional<std::string> old_;
};

}  // namespace quorv::test_env
