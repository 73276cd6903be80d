#pragma once
// What the page asks of the host: one message handler, "velmoraHost", whose messages name their
// request and carry plain values (app/frame/hostBridge.ts sends them; a unit test there reads
// the names from this header). The page never names a path: it hands over a learner's progress
// to write into the class folder, and asks how the folder stands, which progress files it holds
// and what one of them says. Every answer is an object of one shape: {ok: true, ...} with the
// request's values, or {ok: false, reason}.

#include <webkit2/webkit2.h>

namespace velmora {

class MainWindow;

inline constexpr const char* kHostHandler = "velmoraHost";

// How the class folder stands: {folder, unreachableSince, writtenAt, pending, problem}.
inline constexpr const char* kClassFolderRequest = "classFolder";
// {learner, name, machine, text}: one learner's progress file from this computer, written in the
// background; answered as soon as it is queued.
inline constexpr const char* kWriteProgressRequest = "writeProgress";
// The folder's progress files: {folder, files: [{name, size}]}.
inline constexpr const char* kListClassFilesRequest = "listClassFiles";
// {name}: one of those files, {name, size, text} or {name, size, problem: "too-large" | "not-text"}.
inline constexpr const char* kReadClassFileRequest = "readClassFile";

// Answers the page's requests in the window's web view.
void answer_page_requests(WebKitWebView* view, MainWindow& window);

}  // namespace velmora
