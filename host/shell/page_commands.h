#pragma once
// The commands the host calls in the page, named as the page's bridge installs them on window
// (app/frame/hostBridge.ts; a unit test there reads the names from this header). Every call site
// names its command from here. Arguments travel by name as GVariants, never spliced into the
// script, since file names and contents are the user's; every answer has one shape, read here.

#include <webkit2/webkit2.h>

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "result.h"

namespace velmora {

template <std::size_t N>
struct PageCommand {
  const char* name;
  std::array<const char*, N> params;
};

// A chosen file: its display name, size, bytes in base64 ("" when over the cap) and read error ("" if none).
inline constexpr PageCommand<4> kImportWordList{"velmoraImportWordList", {"name", "size", "data", "error"}};
inline constexpr PageCommand<4> kImportText{"velmoraImportText", {"name", "size", "data", "error"}};
inline constexpr PageCommand<0> kUseBuiltinWordList{"velmoraUseBuiltinWordList", {}};
inline constexpr PageCommand<1> kShowHelp{"velmoraShowHelp", {"topic"}};
// The host set aside this many progress databases that were damaged on disk: the learner is told.
inline constexpr PageCommand<1> kStoresSetAside{"velmoraStoresSetAside", {"count"}};
// Settles once the page has stored what the learner typed.
inline constexpr PageCommand<0> kBeforeClose{"velmoraBeforeClose", {}};

// The script body that calls a command with its arguments by name.
std::string page_call_script(std::string_view name, std::span<const char* const> params);

// The page's answer: what it did ({ok: true, outcome}), or why it could not take the command
// ({ok: false, reason}). A script error, a page without the command (still loading) and an
// answer of another shape are errors too.
using PageAnswer = Result<std::string>;
PageAnswer read_page_answer(JSCValue* value);

using AnswerHandler = void (*)(WebKitWebView* view, const PageAnswer& answer);

void call_page(WebKitWebView* view, const char* name, std::span<const char* const> params,
               std::span<GVariant* const> values, AnswerHandler on_answer);

// Calls a command with one value per parameter (floating references are taken).
template <std::size_t N>
void call_page_command(WebKitWebView* view, const PageCommand<N>& command, std::array<GVariant*, N> values,
                       AnswerHandler on_answer) {
  call_page(view, command.name, command.params, values, on_answer);
}

// The answer handler of the menus' commands: a command the page could not take earns a message.
void report_unanswered(WebKitWebView* view, const PageAnswer& answer);

}  // namespace velmora
