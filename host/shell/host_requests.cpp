#include "host_requests.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "class_folder.h"
#include "guarded.h"
#include "main_window.h"

namespace velmora {
namespace {

// A reply the page waits for, with the context its answer is made in; kept until answered.
class Reply {
 public:
  Reply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  Reply(Reply&&) = delete;
  Reply& operator=(Reply&&) = delete;
  ~Reply() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  [[nodiscard]] JSCContext* context() const { return context_; }

  // Answers with `value`, which it takes.
  void answer(JSCValue* value) {
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

// An answer object, filled member by member; each member's value is taken.
class Answer {
 public:
  Answer(JSCContext* context, bool ok) : context_(context), object_(jsc_value_new_object(context, nullptr, nullptr)) {
    set("ok", jsc_value_new_boolean(context_, ok));
  }
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  Answer(Answer&&) = delete;
  Answer& operator=(Answer&&) = delete;
  ~Answer() {
    if (object_) g_object_unref(object_);
  }

  Answer& set(const char* name, JSCValue* value) {
    jsc_value_object_set_property(object_, name, value);
    g_object_unref(value);
    return *this;
  }
  Answer& text(const char* name, const std::string& value) {
    return set(name, jsc_value_new_string_from_bytes(context_, bytes(value)));
  }
  Answer& number(const char* name, double value) { return set(name, jsc_value_new_number(context_, value)); }
  Answer& time(const char* name, const std::optional<std::int64_t>& ms) {
    return set(name, ms ? jsc_value_new_number(context_, static_cast<double>(*ms)) : jsc_value_new_null(context_));
  }
  [[nodiscard]] JSCContext* context() const { return context_; }
  JSCValue* take() { return std::exchange(object_, nullptr); }

 private:
  static GBytes* bytes(const std::string& value) {
    // The string keeps no pointer into the bytes once made, so one copy is enough.
    return g_bytes_new(value.data(), value.size());
  }
  JSCContext* context_;
  JSCValue* object_;
};

JSCValue* refusal(JSCContext* context, const std::string& reason) {
  Answer answer(context, false);
  return answer.text("reason", reason).take();
}

std::optional<std::string> text_member(JSCValue* message, const char* name) {
  if (!jsc_value_object_has_property(message, name)) return std::nullopt;
  JSCValue* value = jsc_value_object_get_property(message, name);
  std::optional<std::string> text;
  if (jsc_value_is_string(value)) {
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    text.emplace(data ? data : "", size);
    g_bytes_unref(bytes);
  }
  g_object_unref(value);
  return text;
}

// A path as the page may show it to the teacher.
std::string display_name(const std::filesystem::path& path) {
  char* shown = g_filename_display_name(path.c_str());
  std::string copy = shown;
  g_free(shown);
  return copy;
}

JSCValue* folder_state(JSCContext* context, const ClassFolderState& state) {
  Answer answer(context, true);
  answer.set("folder", state.folder ? jsc_value_new_string(context, display_name(*state.folder).c_str())
                                    : jsc_value_new_null(context));
  return answer.time("unreachableSince", state.unreachable_since)
      .time("writtenAt", state.written_at)
      .number("pending", static_cast<double>(state.pending))
      .text("problem", state.problem)
      .take();
}

JSCValue* write_progress(JSCContext* context, JSCValue* message, ClassFolderWriter& writer) {
  auto learner = text_member(message, "learner");
  auto name = text_member(message, "name");
  auto machine = text_member(message, "machine");
  auto text = text_member(message, "text");
  if (!learner || !name || !machine || !text) return refusal(context, "a learner, a name, a computer and a text");
  if (text->size() > kMaxProgressFileBytes) return refusal(context, "the progress is larger than a file holds");
  auto queued = writer.write({std::move(*name), std::move(*learner), std::move(*machine), std::move(*text)});
  if (!queued) return refusal(context, queued.error());
  Answer answer(context, true);
  return answer.text("outcome", "queued").take();
}

// The folder is read off the main loop: a share that does not answer holds a thread of the
// pool, never the window.
struct FolderJob {
  std::filesystem::path folder;
  std::string name;  // the file to read; empty to list the folder
  std::optional<Result<std::vector<ListedFile>>> listed;
  std::optional<Result<ProgressFileBytes>> read;
  std::unique_ptr<Reply> reply;
};

JSCValue* folder_answer(JSCContext* context, FolderJob& job) {
  if (job.listed) {
    if (!*job.listed) return refusal(context, job.listed->error());
    JSCValue* files = jsc_value_new_array(context, G_TYPE_NONE);
    guint index = 0;
    for (const ListedFile& file : job.listed->value()) {
      Answer entry(context, true);
      entry.text("name", file.name).number("size", static_cast<double>(file.size));
      JSCValue* value = entry.take();
      jsc_value_object_set_property_at_index(files, index++, value);
      g_object_unref(value);
    }
    Answer answer(context, true);
    return answer.text("folder", display_name(job.folder)).set("files", files).take();
  }
  if (!job.read || !*job.read) return refusal(context, job.read ? job.read->error() : "nothing read");
  const ProgressFileBytes& file = job.read->value();
  Answer answer(context, true);
  answer.text("name", job.name).number("size", static_cast<double>(file.size));
  using Problem = ProgressFileBytes::Problem;
  if (file.problem == Problem::none) return answer.text("text", file.text).take();
  return answer.text("problem", file.problem == Problem::too_large ? "too-large" : "not-text").take();
}

void start_folder_job(std::unique_ptr<FolderJob> job) {
  GTask* task = g_task_new(
      nullptr, nullptr,
      +[](GObject*, GAsyncResult* result, gpointer) {
        guarded([&] {
          auto* done = static_cast<FolderJob*>(g_task_get_task_data(G_TASK(result)));
          done->reply->answer(folder_answer(done->reply->context(), *done));
          return 0;
        });
      },
      nullptr);
  g_task_set_task_data(task, job.release(), [](gpointer data) { delete static_cast<FolderJob*>(data); });
  g_task_run_in_thread(
      task, +[](GTask*, gpointer, gpointer data, GCancellable*) {
        guarded([&] {
          auto& work = *static_cast<FolderJob*>(data);
          if (work.name.empty())
            work.listed.emplace(list_progress_files(work.folder));
          else
            work.read.emplace(read_progress_file(work.folder, work.name));
          return 0;
        });
      });
  g_object_unref(task);
}

gboolean on_request(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer self) {
  return guarded(
      [&]() -> gboolean {
        auto& window = *static_cast<MainWindow*>(self);
        JSCContext* context = jsc_value_get_context(message);
        auto answer = std::make_unique<Reply>(reply, context);
        const auto request = jsc_value_is_object(message) ? text_member(message, "request") : std::nullopt;
        ClassFolderWriter& writer = window.class_folder();
        if (request == kClassFolderRequest) {
          answer->answer(folder_state(context, writer.state()));
        } else if (request == kWriteProgressRequest) {
          answer->answer(write_progress(context, message, writer));
        } else if (request == kListClassFilesRequest || request == kReadClassFileRequest) {
          const auto folder = writer.state().folder;
          const auto name = request == kReadClassFileRequest ? text_member(message, "name") : std::string();
          if (!folder) {
            answer->answer(refusal(context, "no class folder is chosen"));
          } else if (!name || (request == kReadClassFileRequest && !is_progress_file_name(*name))) {
            answer->answer(refusal(context, "not a progress file's name"));
          } else {
            start_folder_job(std::make_unique<FolderJob>(FolderJob{*folder, *name, {}, {}, std::move(answer)}));
          }
        } else {
          answer->answer(refusal(context, "not a request the host knows"));
        }
        return TRUE;
      },
      TRUE);
}

}  // namespace

void answer_page_requests(WebKitWebView* view, MainWindow& window) {
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHostHandler, nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + kHostHandler;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(&on_request), &window);
}

}  // namespace velmora
