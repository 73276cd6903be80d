#include "class_folder_writer.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "class_folder.h"

namespace velmora {

std::int64_t wall_clock_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

struct ClassFolderWriter::Shared {
  // By file name: a later write of the same file replaces one still waiting.
  using Pending = std::map<std::string, ClassFileWrite>;

  std::chrono::milliseconds retry;
  std::function<std::int64_t()> now;
  mutable std::mutex mutex;
  std::condition_variable wake;
  mutable std::condition_variable settled;
  Pending pending;
  std::size_t writing = 0;
  bool poked = false;  // something new since the last round: try at once
  bool stop = false;
  bool ended = false;
  ClassFolderState state;

  void run() {
    std::unique_lock lock(mutex);
    bool retrying = false;
    auto retry_at = std::chrono::steady_clock::now();
    while (!stop) {
      const bool ready = state.folder && !pending.empty();
      if (!ready) {
        wake.wait(lock);
      } else if (!poked && retrying) {
        wake.wait_until(lock, retry_at);
        if (!poked && std::chrono::steady_clock::now() < retry_at) continue;
      }
      if (stop || !state.folder || pending.empty()) continue;
      poked = false;
      retrying = false;
      const std::filesystem::path folder = *state.folder;
      Pending round = std::exchange(pending, {});
      writing = round.size();
      lock.unlock();

      std::vector<std::pair<std::string, Error>> failed;
      for (const auto& [name, p] : round) {
        auto wrote = write_atomically(folder, name, p.text);
        if (wrote)
          remove_earlier_names(folder, name, p.learner_id, p.machine_id);
        else
          failed.emplace_back(name, Error{wrote.error()});
      }

      lock.lock();
      writing = 0;
      const std::int64_t at = now();
      if (failed.empty()) {
        state.written_at = at;
        state.unreachable_since.reset();
        state.problem.clear();
      } else {
        if (failed.size() < round.size()) state.written_at = at;
        if (!state.unreachable_since) state.unreachable_since = at;
        state.problem = failed.back().second.message;
        // Kept for the next try, unless a newer write of the same file came meanwhile.
        for (auto& [name, error] : failed) pending.try_emplace(name, std::move(round.at(name)));
        retrying = true;
        retry_at = std::chrono::steady_clock::now() + retry;
      }
      state.pending = pending.size();
      settled.notify_all();
    }
    ended = true;
    settled.notify_all();
  }
};

ClassFolderWriter::ClassFolderWriter(std::chrono::milliseconds retry, std::function<std::int64_t()> now)
    : shared_(std::make_shared<Shared>()) {
  shared_->retry = retry;
  shared_->now = std::move(now);
  thread_ = std::thread([shared = shared_] { shared->run(); });
}

ClassFolderWriter::~ClassFolderWriter() {
  // What the page handed over as the window closed is written first, where the folder takes writes.
  if (!state().unreachable_since) static_cast<void>(wait_idle(std::chrono::milliseconds(1500)));
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_all();
  std::unique_lock lock(shared_->mutex);
  const bool ended = shared_->settled.wait_for(lock, std::chrono::seconds(2), [&] { return shared_->ended; });
  lock.unlock();
  // The thread keeps what it shares alive: one stuck in a write may outlive the writer.
  if (ended)
    thread_.join();
  else
    thread_.detach();
}

void ClassFolderWriter::set_folder(std::optional<std::filesystem::path> folder) {
  {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->state.folder != folder) {
      shared_->state.unreachable_since.reset();
      shared_->state.written_at.reset();
      shared_->state.problem.clear();
    }
    shared_->state.folder = std::move(folder);
    shared_->poked = true;
  }
  shared_->wake.notify_all();
}

Result<Unit> ClassFolderWriter::write(ClassFileWrite progress) {
  auto name = progress_file_name(progress.learner_name, progress.learner_id, progress.machine_id);
  if (!name) return Error{name.error()};
  {
    const std::lock_guard lock(shared_->mutex);
    if (!shared_->state.folder) return Error{"no class folder is chosen"};
    shared_->pending.insert_or_assign(*name, std::move(progress));
    shared_->state.pending = shared_->pending.size();
    shared_->poked = true;
  }
  shared_->wake.notify_all();
  return Unit{};
}

ClassFolderState ClassFolderWriter::state() const {
  const std::lock_guard lock(shared_->mutex);
  ClassFolderState state = shared_->state;
  state.pending = shared_->pending.size() + shared_->writing;
  return state;
}

bool ClassFolderWriter::wait_idle(std::chrono::milliseconds ms) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->settled.wait_for(lock, ms, [&] { return shared_->pending.empty() && shared_->writing == 0; });
}

}  // namespace velmora
