/*
 * Answers HTTP requests on the loopback interface from a background thread, one connection at a
 * time. `start()` binds and listens, learns the port, then launches `serve()`, which passes each
 * accepted socket to `answer()` and closes it afterwards. `answer()` looks the path up among the
 * canned answers, falls back to a file under the root, and writes a single response. The thread
 * reads the canned answers without a lock, so they have to be set before `start()`. The destructor
 * raises the stop flag, joins the thread, and only then closes the listening socket the thread
 * polls.
 */
#include "local_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace quorv::conformance {

namespace {

// Bounds how long an idle `serve()` takes to notice `stop_`, and so how long the destructor waits
// in its join.
constexpr int kPollMillis = 200;
// Applies to each wait for more bytes, not to the request as a whole.
constexpr int kReadMillis = 5000;
constexpr std::size_t kMaxRequestBytes = 16 * 1024;

std::string content_type_for(const std::string& path) {
  auto ends = [&](const char* s) {
    std::string suffix(s);
    // The size check comes first because the subtraction would wrap for a path shorter than the
    // suffix. For "a.json" and ".json" the comparison starts at 6 - 5 = 1.
    return path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (ends(".jsonld")) return "application/ld+json";
  if (ends(".json")) return "application/json";
  if (ends(".html")) return "text/html";
  if (ends(".nq")) return "application/n-quads";
  return "application/octet-stream";
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

void send_all(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has
    // hung up into an error return instead of a SIGPIPE that would end the test process.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::string root) : root_(std::move(root)) {}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

bool LocalHttpServer::start() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listen_fd_ < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; `getsockname` below reads back which one.
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
  if (::listen(listen_fd_, 16) != 0) return false;
  socklen_t len = sizeof addr;
  if (::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return false;
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { serve(); });
  return true;
}

std::string LocalHttpServer::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void LocalHttpServer::serve() {
  while (!stop_) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (::poll(&p, 1, kPollMillis) <= 0) continue;
    int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    answer(fd);
    ::close(fd);
  }
}

void LocalHttpServer::answer(int fd) {
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kReadMillis) <= 0) return;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  std::istringstream line(request.substr(0, request.find("\r\n")));
  std::string method, target;
  line >> method >> target;
  // Keys in `answers_` have no leading "/" and no query, so "/toRdf/a.jsonld?x=1" is looked up as
  // "toRdf/a.jsonld".
  std::string path = target.empty() ? "" : target.substr(1);
  if (auto q = path.find('?'); q != std::string::npos) path.resize(q);

  CannedAnswer canned;
  if (auto it = answers_.find(path); it != answers_.end()) canned = it->second;
  std::string body;
  if (canned.status == 200 && path.find("..") == std::string::npos) {
    std::ifstream file(root_ + "/" + path, std::ios::binary);
    if (file) {
      std::ostringstream content;
      content << file.rdbuf();
      body = content.str();
    } else {
      // Changing the status here also drops the Content-Type header below, which goes out only
      // with a 200.
      canned.status = 404;
    }
  }
  std::string head =
      "HTTP/1.0 " + std::to_string(canned.status) + " " + reason(canned.status) + "\r\n";
  if (canned.status == 200) {
    head += "Content-Type: " +
            (canned.content_type.empty() ? content_type_for(path) : canned.content_type) + "\r\n";
  }
  if (!canned.location.empty()) head += "Location: " + canned.location + "\r\n";
  if (!canned.link.empty()) head += "Link: " + canned.link + "\r\n";
  head += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  send_all(fd, head + body);
}

}  // namespace quorv::conformance
