#pragma once
// The page as it goes on paper: the print dialog, or in a test build a file the test names.

#include <webkit2/webkit2.h>

namespace velmora {

class MainWindow;

// File > Print: the usual print dialog, or the test's file where a test build is given one.
void print_page(MainWindow& window);

// Test builds: the page's own window.print() goes to the test's file too.
void print_pages_to_test_file(WebKitWebView* view);

}  // namespace velmora
