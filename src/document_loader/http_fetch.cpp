/*
 * Fetches a URL over http or https and parses the body as JSON, reporting each failure as a text.
 * http_get_json follows redirects itself, with a new curl handle for each hop and one deadline for
 * all of them. Each hop runs through perform, which lists its multi handle in `transfers` while it
 * waits so that wake_transfers can interrupt it, and on_data collects the body or stops the
 * transfer early. The flags on_data leaves in Body tell http_get_json why curl reported a write
 * error, so they are read together with the curl result.
 */
#include "document_loader/http_fetch.hpp"

#include "crypto/exit_drain.hpp"
#include "util/ascii_case.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <unordered_set>

namespace quorv::document_loader {
namespace {

constexpr const char* kClient = "curl";

// The transfers waiting now, so that the process's exit can wake them.
std::mutex transfers_lock;
auto& transfers = *new std::unordered_set<CURLM*>();  // never destroyed

// Holding the lock during the calls keeps every listed handle alive, because perform takes its
// handle off the list under the same lock before cleaning it up. curl_multi_wakeup is the multi
// call that libcurl allows from another thread.
void wake_transfers() {
  std::lock_guard<std::mutex> hold(transfers_lock);
  for (CURLM* multi : transfers) curl_multi_wakeup(multi);
}

// Runs its setup once however many threads fetch, and must come before any other curl call here.
// The wake function is registered in the same step, so it is in place before the first transfer.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    crypto::on_exit_wake(&wake_transfers);
  });
}

// curl_easy_perform on a multi handle of its own, whose wait the process's
// exit can end (the transfer then fails at once).
CURLcode perform(CURL* easy) {
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return CURLE_OUT_OF_MEMORY;
  }
  {
    std::lock_guard<std::mutex> hold(transfers_lock);
    transfers.insert(multi);
  }
  // This is the result when the loop ends because the process is exiting; the other ways out
  // overwrite it.
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
    if (running == 0) {
      int left = 0;
      // Only one easy handle was added, so the first finished message is the one for this
      // transfer.
      CURLMsg* message = curl_multi_info_read(multi, &left);
      result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
      break;
    }
    // Checked after the transfer joined `transfers`: an exit that began
    // later wakes the poll below.
    if (crypto::exiting()) break;
    // Sleeps until there is socket activity, a wakeup or 1000 ms have passed. A wakeup sent
    // between the exit check and this call is not lost: it makes the poll return at once.
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
  }
  {
    // The handle must leave the set before it is cleaned up, or wake_transfers could use a freed
    // one.
    std::lock_guard<std::mutex> hold(transfers_lock);
    transfers.erase(multi);
  }
  // Detaches the easy handle without freeing it; the caller still owns it and reads the status and
  // redirect target from it.
  curl_multi_remove_handle(multi, easy);
  curl_multi_cleanup(multi);
  return result;
}

// Owns one curl handle for one hop. The handle is null if curl could not create it, which
// http_get_json checks before use.
struct Easy {
  CURL* handle = curl_easy_init();
  ~Easy() {
    if (handle) curl_easy_cleanup(handle);
  }
};

// What on_data needs and reports during one hop. The handle is borrowed from Easy and serves to
// look up the response status.
struct Body {
  std::string data;
  std::size_t cap = 0;
  bool too_large = false;
  bool skip = false;  // a response whose body is not wanted (status error, redirect)
  CURL* handle = nullptr;
};

// Called by curl for each piece of the body. Returning 0 for a non-empty piece makes curl end the
// transfer with CURLE_WRITE_ERROR, and the flag set just before tells http_get_json whether that
// was a skipped body or one over the limit.
std::size_t on_data(char* ptr, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  std::size_t n = size * count;
  long status = 0;
  curl_easy_getinfo(body->handle, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    body->skip = true;
    return 0;  // the body of a failed or redirected response is never read
  }
  // The check comes before the append, so data never grows past cap. With a cap of 10 and 8 bytes
  // held, a piece of 2 fits and a piece of 3 is refused.
  if (body->data.size() + n > body->cap) {
    body->too_large = true;
    return 0;
  }
  body->data.append(ptr, n);
  return n;
}

std::string scheme_of(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return "";
  return ascii::to_lower(url.substr(0, colon));
}

// Callers pass the URL first asked for, even after redirects; where the redirect target matters
// they add it to the cause.
std::string transport(std::string_view url, const std::string& cause) {
  return std::string(kClient) + " failed to get " + std::string(url) + " transport error: " + cause;
}

std::string deserialize(const std::string& cause) {
  return std::string(kClient) + " failed to deserialize json: " + cause;
}

// Returns null for a code without an entry, such as 306, and status_text then supplies a
// placeholder: "306 <unknown status code>".
const char* reason_phrase(long code) {
  switch (code) {
    case 100:
      return "Continue";
    case 101:
      return "Switching Protocols";
    case 102:
      return "Processing";
    case 103:
      return "Early Hints";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 203:
      return "Non-Authoritative Information";
    case 204:
      return "No Content";
    case 205:
      return "Reset Content";
    case 206:
      return "Partial Content";
    case 207:
      return "Multi-Status";
    case 208:
      return "Already Reported";
    case 226:
      return "IM Used";
    case 300:
      return "Multiple Choices";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 305:
      return "Use Proxy";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 418:
      return "I'm a teapot";
    case 421:
      return "Misdirected Request";
    case 422:
      return "Unprocessable Entity";
    case 423:
      return "Locked";
    case 424:
      return "Failed Dependency";
    case 426:
      return "Upgrade Required";
    case 428:
      return "Precondition Required";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 451:
      return "Unavailable For Legal Reasons";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    case 506:
      return "Variant Also Negotiates";
    case 507:
      return "Insufficient Storage";
    case 508:
      return "Loop Detected";
    case 510:
      return "Not Extended";
    case 511:
      return "Network Authentication Required";
    default:
      return nullptr;
  }
}

std::string status_text(long code) {
  const char* phrase = reason_phrase(code);
  return std::to_string(code) + " " + (phrase ? phrase : "<unknown status code>");
}

// Other 3xx codes, such as 300 and 304, are not followed and end as status errors.
bool is_redirect(long code) {
  return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

}  // namespace

Result<json::Json, std::string> http_get_json(std::string_view url, const FetchLimits& limits) {
  global_init();
  using Clock = std::chrono::steady_clock;
  // Set once, before the first hop, so redirects cannot extend the total time. With a total of 10
  // s and a first hop of 4 s, the second hop gets at most 6 s.
  const auto deadline = Clock::now() + limits.total_timeout;
  // libcurl takes C strings: a NUL would make it fetch another URL than the one cached.
  if (url.find('\0') != std::string_view::npos) {
    return make_err(transport(url, "URL contains a NUL byte"));
  }
  std::string current(url);
  bool was_https = false;

  // Hop 0 is the URL asked for and each followed redirect adds one. With max_redirects of 3, the
  // redirects from hops 0 to 2 are followed and one from hop 3 is refused.
  for (int hop = 0;; ++hop) {
    std::string scheme = scheme_of(current);
    if (scheme != "http" && scheme != "https") {
      return make_err(
          transport(url, hop == 0 ? "URL scheme is not http or https"
                                  : "redirect to a scheme other than http or https: " + current));
    }
    // was_https still describes the previous hop here, so this must run before it is updated.
    if (was_https && scheme == "http") {
      return make_err(transport(url, "redirect from https to http refused: " + current));
    }
    was_https = scheme == "https";

    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast drops fractions, so less than 1 ms left counts as a timeout. It must not go on to
    // curl as 0, which CURLOPT_TIMEOUT_MS takes to mean no limit.
    if (left.count() <= 0) return make_err(transport(url, "Timeout was reached"));

    Easy easy;
    if (!easy.handle) return make_err(transport(url, "could not create the HTTP client"));
    CURL* h = easy.handle;
    Body body;
    body.cap = limits.max_body_bytes;
    body.handle = h;
    char errbuf[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(h, CURLOPT_URL, current.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);  // followed below, under our own checks
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(limits.connect_timeout, left).count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    // Lets curl give up early when the server announces too large a size; on_data also covers
    // bodies whose size is not announced.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body_bytes));
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, nullptr);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);

    CURLcode rc = perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);

    // Tested before the general failure below, since a body stopped by on_data also arrives as
    // CURLE_WRITE_ERROR.
    if (rc == CURLE_FILESIZE_EXCEEDED || body.too_large) {
      return make_err(
          deserialize("response body exceeds " + std::to_string(limits.max_body_bytes) + " bytes"));
    }
    // A write error with skip set is on_data's own stop, so the response goes on to the redirect
    // and status checks.
    if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && body.skip)) {
      std::string cause = curl_easy_strerror(rc);
      if (errbuf[0]) cause += std::string(": ") + errbuf;
      return make_err(transport(url, cause));
    }

    if (is_redirect(status)) {
      char* location = nullptr;
      // curl gives the target as an absolute URL, even for a relative Location header. Without a
      // target, the response falls through to the status error.
      curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
      if (location && *location) {
        if (hop >= limits.max_redirects) {
          return make_err(
              transport(url, "more than " + std::to_string(limits.max_redirects) + " redirects"));
        }
        // The text belongs to the curl handle, so it is copied before Easy frees that handle at
        // the end of this pass.
        current = location;
        continue;
      }
    }
    if (status < 200 || status > 299) {
      return make_err("failed to remote load context from url: " + std::string(url) +
                      " status: " + status_text(status));
    }

    auto parsed = json::parse(body.data);
    if (!parsed) return make_err(deserialize(parsed.error().display()));
    return std::move(parsed).value();
  }
}

}  // namespace quorv::document_loader
