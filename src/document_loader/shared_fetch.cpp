/*
 * Lets callers that ask for the same URL under the same limits at the same time share one HTTP
 * GET. The first caller puts a Request in the map and fetches with no lock held; the others find
 * it, wait on its condition variable and copy the answer. The entry is removed before the answer
 * is given out, so nothing is cached here and a later call fetches again.
 */
#include "document_loader/shared_fetch.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "document_loader/fetch_wait.hpp"
#include "document_loader/http_fetch.hpp"

namespace quorv::document_loader {
namespace {

using Answer = Result<SharedDocument, std::string>;

struct Request {
  std::mutex lock;
  std::condition_variable answered;
  bool done = false;
  Answer answer = make_err(std::string());
};

std::mutex requests_lock;
// Never destroyed: threads may still fetch while the process exits.
auto& requests = *new std::unordered_map<std::string, std::shared_ptr<Request>>();

// The limits are part of the key, so a caller never receives an answer fetched under other limits.
// URL "u" with limits 5, 30, 1000 and 3 gives "u\n5\n30\n1000\n3".
std::string key_of(std::string_view url, const FetchLimits& limits) {
  std::string key(url);
  for (long long n : {static_cast<long long>(limits.connect_timeout.count()),
                      static_cast<long long>(limits.total_timeout.count()),
                      static_cast<long long>(limits.max_body_bytes),
                      static_cast<long long>(limits.max_redirects)}) {
    key += '\n';
    key += std::to_string(n);
  }
  return key;
}

Answer fetch_once(std::string_view url, const FetchLimits& limits) {
  auto fetched = http_get_json(url, limits);
  if (!fetched) return make_err(std::move(fetched).error());
  return SharedDocument(std::make_shared<const json::Json>(std::move(fetched).value()));
}

}  // namespace

Answer fetch_shared(std::string_view url, const FetchLimits& limits) {
  // Callers that only wait for another's fetch count as waiting too, as they block just as long;
  // the hook is told of the end on every return or throw.
  FetchWait waiting;
  if (waiting.refused()) return make_err(std::string(kTooManyFetches));
  const std::string key = key_of(url, limits);
  std::shared_ptr<Request> request;
  bool first = false;
  {
    std::lock_guard<std::mutex> hold(requests_lock);
    auto [it, fresh] = requests.try_emplace(key);
    if (fresh) it->second = std::make_shared<Request>();
    // This shared reference keeps the Request alive for its waiters after the map entry is erased.
    request = it->second;
    first = fresh;
  }
  if (!first) {
    std::unique_lock<std::mutex> hold(request->lock);
    // Testing done under the lock covers an answer that came before this wait began.
    request->answered.wait(hold, [&] { return request->done; });
    return request->answer;
  }
  // Whatever happens, the waiting callers get an answer and later ones a
  // request of their own.
  auto answer_all = [&](Answer answer) {
    {
      std::lock_guard<std::mutex> hold(requests_lock);
      requests.erase(key);
    }
    {
      std::lock_guard<std::mutex> hold(request->lock);
      request->answer = std::move(answer);
      request->done = true;
    }
    request->answered.notify_all();
  };
  try {
    Answer answer = fetch_once(url, limits);
    answer_all(answer);
    return answer;
  } catch (...) {
    answer_all(make_err(std::string("the fetch of ") + std::string(url) + " failed"));
    throw;
  }
}

}  // namespace quorv::document_loader
