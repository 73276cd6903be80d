#pragma once
// Writes learners' progress into the class folder on a thread of its own, so that a folder on a
// stick pulled out or a share gone offline never holds the window or the typing: the main loop
// only hands over what to write and reads back how the folder stands. What could not be written
// is kept (the newest of each file only) and tried again until the folder takes it. Plain C++:
// no GTK.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "result.h"

namespace velmora {

// One learner's progress from this computer, as the page hands it over.
struct ClassFileWrite {
  std::string learner_name;
  std::string learner_id;
  std::string machine_id;
  std::string text;
};

struct ClassFolderState {
  std::optional<std::filesystem::path> folder;
  // Milliseconds since the epoch: since when writing there fails, and when it last worked.
  std::optional<std::int64_t> unreachable_since;
  std::optional<std::int64_t> written_at;
  std::size_t pending = 0;
  std::string problem;  // why the last write failed; "" while the folder takes them
};

// Milliseconds since the epoch, by the wall clock.
std::int64_t wall_clock_ms();

class ClassFolderWriter {
 public:
  explicit ClassFolderWriter(std::chrono::milliseconds retry = std::chrono::seconds(5),
                             std::function<std::int64_t()> now = &wall_clock_ms);
  // Owns a thread that holds a pointer to what it shares: neither copied nor moved.
  ClassFolderWriter(const ClassFolderWriter&) = delete;
  ClassFolderWriter& operator=(const ClassFolderWriter&) = delete;
  ClassFolderWriter(ClassFolderWriter&&) = delete;
  ClassFolderWriter& operator=(ClassFolderWriter&&) = delete;
  // Waits a moment for a write under way; one stuck on a dead share is left to end with the process.
  ~ClassFolderWriter();

  // The folder writes go to from now on, what is still waiting included; none stops them.
  void set_folder(std::optional<std::filesystem::path> folder);

  // Queues a learner's progress; an error at once where the ids are not ids or there is no folder.
  Result<Unit> write(ClassFileWrite progress);

  [[nodiscard]] ClassFolderState state() const;

  // Waits until nothing is waiting to be written, or `ms` has passed: for tests and a clean close.
  [[nodiscard]] bool wait_idle(std::chrono::milliseconds ms) const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace velmora
