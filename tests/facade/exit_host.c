/* A C host that calls exit() while other threads are inside quorv_facade:
 * 20 children, each with 8 threads calling in a loop, exit with code 5 from
 * the main thread once every thread finished a call. Each child must end
 * with that code, not a signal. */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "quorv/quorv.h"

enum { kRuns = 20, kThreads = 8, kExitCode = 5 };

static atomic_int threads_called;

static FfiBuffer text_buffer(const char* text) {
  FfiCallStatus status = {0};
  FfiByteSlice bytes = {(int32_t)strlen(text), (const uint8_t*)text};
  return quorv_buffer_from_bytes(bytes, &status);
}

static void call(const char* action, const char* payload) {
  FfiCallStatus status = {0};
  FfiBuffer result = quorv_facade(text_buffer(action), text_buffer(payload), &status);
  FfiCallStatus ignored = {0};
  quorv_buffer_free(result, &ignored);
  quorv_buffer_free(status.error_buf, &ignored);
}

/* Digests (canonicalization) and random numbers (key generation): both need
 * OpenSSL, which frees its state in an exit handler of its own. */
static void* caller(void* unused) {
  (void)unused;
  int first = 1;
  for (;;) {
    call("jsonld_canonize",
         "{\"document\":{\"@context\":\"https://www.w3.org/2018/credentials/v1\","
         "\"type\":\"VerifiableCredential\",\"issuer\":\"did:example:issuer7f3a21\","
         "\"credentialSubject\":{\"id\":\"did:example:holder5c9e04\"}}}");
    call("bls_generate_g2_key", "{}");
    if (first) atomic_fetch_add(&threads_called, 1);
    first = 0;
  }
  return NULL;
}

static void child(void) {
  pthread_t threads[kThreads];
  for (int i = 0; i < kThreads; ++i)
    if (pthread_create(&threads[i], NULL, caller, NULL) != 0) _exit(2);
  struct timespec pause = {0, 1000000};
  while (atomic_load(&threads_called) < kThreads) nanosleep(&pause, NULL);
  exit(kExitCode);
}

int main(void) {
  int failures = 0;
  for (int run = 0; run < kRuns; ++run) {
    fflush(NULL);
    pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) child();
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 2;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kExitCode) {
      if (WIFSIGNALED(status))
        fprintf(stderr, "run %d: ended by signal %d\n", run, WTERMSIG(status));
      else
        fprintf(stderr, "run %d: exit code %d\n", run, WEXITSTATUS(status));
      ++failures;
    }
  }
  printf("%d of %d exits with calls in flight gave code %d\n", kRuns - failures, kRuns, kExitCode);
  return failures == 0 ? 0 : 1;
}
