/*
 * One thread accepts connections and starts a worker thread for each; the worker reads the request
 * head, looks up the path and writes the response. The routes, counters, recorded requests, worker
 * list and stop flag are shared between these threads and the test, and one mutex guards them.
 * Routes can be added while the server runs, but must be in place before the request that needs
 * them. Destruction wakes the waiting workers and joins all threads.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the loader's tests: one canned
// response per path, or a path that never answers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorv::testing {

// Tests fill this by position, as in {200, "OK", {}, "", true}, so the order of the fields
// matters.
struct CannedResponse {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  bool never_answer = false;
};

class HttpTestServer {
 public:
  HttpTestServer() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below; test programs
    // can so run side by side.
    addr.sin_port = 0;
    ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket listens and the port is known; the thread uses members that
    // must be ready by then.
    acceptor_ = std::thread([this] { accept_loop(); });
  }

  ~HttpTestServer() {
    {
      std::lock_guard g(mu_);
      stopping_ = true;
    }
    cv_.notify_all();
    // The acceptor is the only thread that adds workers, so it has to end first. After that the
    // list no longer changes and can be walked without the lock.
    acceptor_.join();
    ::close(listen_fd_);
    for (auto& t : workers_) t.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  void route(const std::string& path, CannedResponse response) {
    std::lock_guard g(mu_);
    routes_[path] = std::move(response);
  }

  int hits(const std::string& path) {
    std::lock_guard g(mu_);
    // The index operator adds a zero for a path not seen before, which is why this takes the lock
    // and is not const.
    return hits_[path];
  }

  std::string last_request(const std::string& path) {
    std::lock_guard g(mu_);
    return requests_[path];
  }

 private:
  void accept_loop() {
    for (;;) {
      {
        std::lock_guard g(mu_);
        if (stopping_) return;
      }
      pollfd p{listen_fd_, POLLIN, 0};
      // Waiting at most 50 ms brings the loop back to the stop flag, so destruction is not held up
      // by an accept with no client.
      if (::poll(&p, 1, 50) <= 0) continue;
      int fd = ::accept(listen_fd_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard g(mu_);
      workers_.emplace_back([this, fd] { serve(fd); });
    }
  }

  void serve(int fd) {
    std::string request;
    char buf[4096];
    // Reads up to the blank line that ends the request head. If the peer closes or is silent for
    // two seconds, the loop ends and goes on with what has arrived.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    std::string path;
    auto sp1 = request.find(' ');
    // For "GET /ctx HTTP/1.1" the spaces are at 3 and 8, which gives the four characters "/ctx".
    // If there is no space, sp1 + 1 wraps to 0, the second search fails as well, and the path
    // stays empty.
    auto sp2 = request.find(' ', sp1 + 1);
    if (sp1 != std::string::npos && sp2 != std::string::npos)
      path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    CannedResponse response{404, "Not Found", {}, "no such path", false};
    {
      std::lock_guard g(mu_);
      // Counted before anything is sent, so a client that has its answer can rely on the hit
      // count. The response is copied so that sending needs no lock.
      ++hits_[path];
      requests_[path] = request;
      auto it = routes_.find(path);
      if (it != routes_.end()) response = it->second;
    }
    if (response.never_answer) {
      std::unique_lock g(mu_);
      // The wait releases the mutex, so other requests go on. The condition also covers a stop
      // that was set before this worker got here.
      cv_.wait(g, [this] { return stopping_; });
      ::close(fd);
      return;
    }
    std::string out =
        "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& h : response.headers) out += h + "\r\n";
    out +=
        "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += response.body;
    std::size_t sent = 0;
    while (sent < out.size()) {
      // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
      // has hung up into an error return instead of a signal that would end the test program.
      ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }

  int listen_fd_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  // Finished workers stay in the list until destruction, since each thread must be joined.
  std::vector<std::thread> workers_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool stopping_ = false;
  std::map<std::string, CannedResponse> routes_;
  std::map<std::string, int> hits_;
  std::map<std::string, std::string> requests_;
};

}  // namespace quorv::testing
