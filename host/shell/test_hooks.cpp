#include "test_hooks.h"

#include "guarded.h"
#include "main_window.h"

namespace velmora {
namespace {

// Lets a test tell a page that ran from one whose script died while starting or hydrating.
// Failed loads of scripts, style sheets and fonts count too: they reach the window only as it
// captures. These names are the tests' own (e2e/harness.ts, e2e/host.e2e.ts), not page commands.
constexpr const char* kPageErrorRecorder =
    "(function(){var e=window.velmoraPageErrors=[];"
    "addEventListener('error',function(v){var t=v.target;"
    "e.push(t&&t!==window?'failed to load '+(t.src||t.href||t.tagName):v.message+' at "
    "'+v.filename+':'+v.lineno)},true);"
    "addEventListener('unhandledrejection',function(v){e.push('unhandled: '+String(v.reason))});"
    "window.velmoraRefusedNavigations=[]})()";

}  // namespace

void allow_automation(WebKitWebContext* context, MainWindow& window) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
                     guarded([&] {
                       auto* info = webkit_application_info_new();
                       webkit_application_info_set_name(info, "velmora-typing-tutor");
                       const Version& version = static_cast<MainWindow*>(self)->config().version;
                       webkit_application_info_set_version(info, static_cast<guint64>(version.major),
                                                           static_cast<guint64>(version.minor),
                                                           static_cast<guint64>(version.patch));
                       webkit_automation_session_set_application_info(session, info);
                       webkit_application_info_unref(info);
                       // The session drives the program's own web view rather than opening one.
                       g_signal_connect(session, "create-web-view",
                                        G_CALLBACK(+[](WebKitAutomationSession*, gpointer s) -> WebKitWebView* {
                                          return static_cast<MainWindow*>(s)->view();
                                        }),
                                        self);
                       return 0;
                     });
                   }),
                   &window);
}

void record_page_errors(WebKitWebView* view) {
  WebKitUserScript* recorder = webkit_user_script_new(kPageErrorRecorder, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), recorder);
  webkit_user_script_unref(recorder);
}

// So that a test can wait for the refusal itself rather than for a time in which nothing happened.
void note_refusal(WebKitWebView* view, const char* kind, const char* uri) {
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert(&args, "kind", "s", kind);
  g_variant_dict_insert(&args, "uri", "s", uri ? uri : "");
  webkit_web_view_call_async_javascript_function(
      view, "var r = window.velmoraRefusedNavigations; if (r) r.push(kind + ' ' + uri);", -1, g_variant_dict_end(&args),
      nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace velmora
