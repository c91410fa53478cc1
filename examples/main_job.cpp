// The main job, end to end, as the library grows.
#include <iostream>

#include "json/json.hpp"

int main() {
  auto doc = quorv::json::parse(R"({"hello":"quorv","n":[1,1.5,1e21]})");
  if (!doc) {
    std::cerr << doc.error().display() << "\n";
    return 1;
  }
  std::cout << quorv::json::to_string(*doc) << "\n";
  return 0;
}
