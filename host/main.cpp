// Velmora Typing Tutor: start-up order and exits.
// The configuration is built on its own thread with an 8 MiB stack while the main
// thread waits; then the shell runs the window and event loop on the main thread.

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include "allocator.h"
#include "app_config.h"
#include "shell/shell.h"

namespace {

constexpr int kFailureStatus = 101;
constexpr std::size_t kConfigStackSize = 8u << 20;

struct ConfigJob {
  std::optional<velmora::Result<velmora::AppConfig>> result;
};

void* build_config_thread(void* arg) noexcept {
  pthread_setname_np(pthread_self(), "velmora-config");
  auto* job = static_cast<ConfigJob*>(arg);
  try {
    job->result.emplace(velmora::build_app_config());
  } catch (...) {
    job->result.reset();
  }
  return nullptr;
}

}  // namespace

int main() {
  velmora::keep_large_buffers_in_heap();
  ConfigJob job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kConfigStackSize);
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attr, build_config_thread, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", std::strerror(rc));
    return kFailureStatus;
  }
  pthread_join(thread, nullptr);
  if (!job.result || !job.result->ok()) {
    std::fprintf(stderr, "the generated application context failed during creation%s%s\n", job.result ? ": " : "",
                 job.result ? job.result->error().c_str() : "");
    return kFailureStatus;
  }

  try {
    auto shell = velmora::make_shell();
    auto ran = shell->run(job.result->value());
    if (!ran) {
      std::fprintf(stderr, "error while running the application: %s\n", ran.error().c_str());
      return kFailureStatus;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error while running the application: %s\n", e.what());
    return kFailureStatus;
  }
  return 0;
}
