#pragma once
// The web view's IndexedDB databases on disk, looked at before the web view opens them: a
// database file cut short or written over is moved aside, whole, so that the pages get a fresh
// store instead of one that fails on every run, and a helper or a newer release can still
// recover what the old one held. Plain C++: no GTK.

#include <filesystem>

namespace velmora {

// Whether the file reads as a whole SQLite database: its header, a page size SQLite writes,
// and at least as many bytes as the pages its header counts.
bool sqlite_file_whole(const std::filesystem::path& file);

// Moves the folder of every IndexedDB database under `root` (<data>/databases/indexeddb) whose
// file is not whole to "<folder>.damaged" (".damaged-2", … where one is there); gives how many.
int set_aside_damaged_databases(const std::filesystem::path& root);

}  // namespace velmora
