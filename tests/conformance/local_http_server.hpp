#pragma once
// A small HTTP/1.0 file server on 127.0.0.1 for the remote-document tests.
// Serves files under one folder; per-path answers (status, headers) can be
// set beforehand. Each connection is read and answered within a time bound.

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace quorv::conformance {

struct CannedAnswer {
  int status = 200;
  std::string content_type;  // empty: by file suffix
  std::string location;      // absolute URL, for redirects
  std::string link;          // a Link header value
};

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string root);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Binds an ephemeral port and serves on a thread. False when it cannot.
  bool start();
  // "http://127.0.0.1:PORT/"
  std::string base_url() const;
  // `path` relative to the root, without a leading "/".
  void set_answer(const std::string& path, CannedAnswer answer) {
    answers_[path] = std::move(answer);
  }

 private:
  void serve();
  void answer(int fd);

  std::string root_;
  std::map<std::string, CannedAnswer> answers_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace quorv::conformance
