#include "test_hooks.h"

#include <initializer_list>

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

// Counts what a page leaves running: listeners on the window and the document (those on
// elements go with their elements), intervals and pending timeouts, so that a soak can tell a
// page that adds one per key or per round from one that cleans up.
constexpr const char* kLiveCounter = R"js((function(){
var targets=[window,document],held=[new Map(),new Map()],intervals=new Set(),timeouts=new Set();
function at(t){return targets.indexOf(t)}
function id(type,o){return type+'|'+(typeof o==='boolean'?o:!!(o&&o.capture))}
var add=EventTarget.prototype.addEventListener,remove=EventTarget.prototype.removeEventListener;
function drop(i,k,f){var s=held[i].get(k);if(s){s.delete(f);if(!s.size)held[i].delete(k)}}
EventTarget.prototype.addEventListener=function(type,f,o){var i=at(this);
if(i>=0&&f&&!(o&&o.once)){var k=id(type,o),s=held[i].get(k)||new Set();s.add(f);held[i].set(k,s);
if(o&&o.signal)o.signal.addEventListener('abort',function(){drop(i,k,f)})}
return add.call(this,type,f,o)};
EventTarget.prototype.removeEventListener=function(type,f,o){var i=at(this);if(i>=0)drop(i,id(type,o),f);
return remove.call(this,type,f,o)};
var si=window.setInterval,ci=window.clearInterval,st=window.setTimeout,ct=window.clearTimeout;
window.setInterval=function(){var n=si.apply(window,arguments);intervals.add(n);return n};
window.clearInterval=function(n){intervals.delete(n);return ci.call(window,n)};
window.setTimeout=function(f){var a=[].slice.call(arguments),n;
if(typeof f==='function')a[0]=function(){timeouts.delete(n);return f.apply(this,arguments)};
n=st.apply(window,a);timeouts.add(n);return n};
window.clearTimeout=function(n){timeouts.delete(n);return ct.call(window,n)};
window.velmoraLive=function(){var l=0;held.forEach(function(m){m.forEach(function(s){l+=s.size})});
return {listeners:l,intervals:intervals.size,timeouts:timeouts.size}}})())js";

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
  for (const char* source : {kPageErrorRecorder, kLiveCounter}) {
    WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
  }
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
