/*
 * Keeps one unowned hook pointer per thread, null until set; setting it affects only the calling
 * thread.
 */
#include "document_loader/fetch_wait.hpp"

namespace quorv::document_loader {
namespace {
thread_local FetchWaitHook* current_hook = nullptr;
}

void set_thread_fetch_wait_hook(FetchWaitHook* hook) { current_hook = hook; }
FetchWaitHook* thread_fetch_wait_hook() { return current_hook; }

}  // namespace quorv::document_loader
