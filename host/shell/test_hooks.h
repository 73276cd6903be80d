#pragma once
// What test builds (automation allowed) add so that WebDriver can drive the program and a test
// can see what happened inside it. Never called in the release build.

#include <webkit2/webkit2.h>

namespace velmora {

class MainWindow;

// Lets a WebDriver session drive the window's web view.
void allow_automation(WebKitWebContext* context, MainWindow& window);

// Records every page error from before the page's first script on window.velmoraPageErrors, and
// counts the listeners and timers a page leaves running (window.velmoraLive()).
void record_page_errors(WebKitWebView* view);

// Tells the page of a navigation or new window the host refused (window.velmoraRefusedNavigations).
void note_refusal(WebKitWebView* view, const char* kind, const char* uri);

}  // namespace velmora
