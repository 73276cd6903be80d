#pragma once
// The File menu's commands that move files between the desktop and the page: the two imports,
// going back to the built-in word list, exporting the learner's progress, choosing the class
// folder, and saving what a page downloads.

#include <webkit2/webkit2.h>

namespace velmora {

class MainWindow;

void import_word_list(MainWindow& window);
void import_text(MainWindow& window);
void use_builtin_word_list(MainWindow& window);
void export_progress(MainWindow& window);
// The desktop's folder chooser: the folder is kept in the settings, and every learner's progress
// is written there from then on.
void choose_class_folder(MainWindow& window);

// A page's download goes where the user says, through the desktop's save dialog.
void save_downloads(WebKitWebContext* context, MainWindow& window);

}  // namespace velmora
