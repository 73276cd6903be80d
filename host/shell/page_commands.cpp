#include "page_commands.h"

#include <gtk/gtk.h>

#include <memory>

#include "dialogs.h"
#include "guarded.h"

namespace velmora {

std::string page_call_script(std::string_view name, std::span<const char* const> params) {
  std::string script = "return window.";
  script += name;
  script += '(';
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i > 0) script += ", ";
    script += params[i];
  }
  script += ");";
  return script;
}

namespace {

// A property of the answer, or null; the caller unrefs it.
JSCValue* property(JSCValue* object, const char* name) {
  return jsc_value_object_has_property(object, name) ? jsc_value_object_get_property(object, name) : nullptr;
}

std::string text_of(JSCValue* value) {
  char* text = jsc_value_to_string(value);
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

}  // namespace

PageAnswer read_page_answer(JSCValue* value) {
  if (value == nullptr || !jsc_value_is_object(value)) return Error{"the page gave no answer"};
  JSCValue* ok = property(value, "ok");
  const bool is_ok = ok && jsc_value_is_boolean(ok) && jsc_value_to_boolean(ok);
  const bool is_refusal = ok && jsc_value_is_boolean(ok) && !jsc_value_to_boolean(ok);
  if (ok) g_object_unref(ok);
  JSCValue* detail = property(value, is_ok ? "outcome" : "reason");
  const bool has_text = detail && jsc_value_is_string(detail);
  const std::string text = has_text ? text_of(detail) : "";
  if (detail) g_object_unref(detail);
  if (is_ok && has_text) return text;
  if (is_refusal && has_text) return Error{text};
  return Error{"the page's answer is not of the answer's shape"};
}

namespace {

void on_page_call_finished(GObject* source, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<AnswerHandler> handler(static_cast<AnswerHandler*>(data));
  guarded([&] {
    auto* view = WEBKIT_WEB_VIEW(source);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(view, result, &error);
    if (error) {
      const PageAnswer answer = Error{error->message};
      g_error_free(error);
      (*handler)(view, answer);
    } else {
      const PageAnswer answer = read_page_answer(value);
      (*handler)(view, answer);
    }
    if (value) g_object_unref(value);
    return 0;
  });
}

}  // namespace

void call_page(WebKitWebView* view, const char* name, std::span<const char* const> params,
               std::span<GVariant* const> values, AnswerHandler on_answer) {
  GVariant* arguments = nullptr;
  if (!params.empty()) {
    GVariantDict dict;
    g_variant_dict_init(&dict, nullptr);
    for (std::size_t i = 0; i < params.size() && i < values.size(); ++i)
      g_variant_dict_insert_value(&dict, params[i], values[i]);
    arguments = g_variant_ref_sink(g_variant_dict_end(&dict));
  }
  const std::string script = page_call_script(name, params);
  webkit_web_view_call_async_javascript_function(view, script.c_str(), -1, arguments, nullptr, nullptr, nullptr,
                                                 &on_page_call_finished, new AnswerHandler(on_answer));
  if (arguments) g_variant_unref(arguments);
}

void report_unanswered(WebKitWebView* view, const PageAnswer& answer) {
  if (answer) return;
  auto* parent = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
  show_failure(parent, "The page could not take the command. Wait until it has loaded and try again.");
}

}  // namespace velmora
