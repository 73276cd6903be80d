#include "page_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(PageCommands, CallTheBridgesFunctionWithTheArgumentsByName) {
  EXPECT_EQ(page_call_script(kImportWordList.name, kImportWordList.params),
            "return window.velmoraImportWordList(name, size, data, error);");
  EXPECT_EQ(page_call_script(kShowHelp.name, kShowHelp.params), "return window.velmoraShowHelp(topic);");
  EXPECT_EQ(page_call_script(kBeforeClose.name, kBeforeClose.params), "return window.velmoraBeforeClose();");
}

// The answers are read from values of a real script engine, as the web view hands them over.
TEST(PageCommands, ReadTheAnswersShapeAndNothingElse) {
  struct Case {
    const char* script;
    bool ok;
    const char* text;  // the outcome, or the reason
  } cases[] = {
      {"({ok: true, outcome: 'imported'})", true, "imported"},
      {"({ok: true, outcome: ''})", true, ""},
      {"({ok: false, reason: 'no such topic'})", false, "no such topic"},
      // Anything else is no answer: the bare strings of old, a missing or mistyped field.
      {"'imported'", false, "the page gave no answer"},
      {"undefined", false, "the page gave no answer"},
      {"null", false, "the page gave no answer"},
      {"({ok: true})", false, "the page's answer is not of the answer's shape"},
      {"({ok: true, outcome: 3})", false, "the page's answer is not of the answer's shape"},
      {"({ok: 1, outcome: 'imported'})", false, "the page's answer is not of the answer's shape"},
      {"({ok: false, outcome: 'imported'})", false, "the page's answer is not of the answer's shape"},
      {"({outcome: 'imported'})", false, "the page's answer is not of the answer's shape"},
  };
  JSCContext* context = jsc_context_new();
  for (const auto& c : cases) {
    JSCValue* value = jsc_context_evaluate(context, c.script, -1);
    const PageAnswer answer = read_page_answer(value);
    g_object_unref(value);
    EXPECT_EQ(answer.ok(), c.ok) << c.script;
    EXPECT_EQ(answer ? answer.value() : answer.error(), c.text) << c.script;
  }
  g_object_unref(context);
  EXPECT_FALSE(read_page_answer(nullptr));
}

}  // namespace
}  // namespace velmora
