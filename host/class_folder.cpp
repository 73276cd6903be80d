#include "class_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

namespace velmora {
namespace {

// One code point of UTF-8 from `text` at `at`, advancing `at`; nothing for a byte that starts
// no valid sequence (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return std::nullopt;
  }
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  static constexpr std::array<char32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return std::nullopt;
  }
  at += length;
  return value;
}

// Letters and marks of any script pass; of ASCII, letters, digits, space and a few marks that
// every desktop keeps in a name. Controls, direction and invisible format characters, line
// separators and the noncharacters never do.
bool keeps(char32_t c) {
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view(" -_.,()'&+").find(static_cast<char>(c)) != std::string_view::npos;
  }
  if (c <= 0x9F) return false;                   // C1 controls
  if (c == 0xA0 || c == 0xAD) return false;      // no-break space, soft hyphen
  if (c == 0x061C || c == 0x180E) return false;  // Arabic letter mark, Mongolian vowel separator
  if (c >= 0x2000 && c <= 0x200F) return false;  // wide spaces, zero-width and direction marks
  if (c >= 0x2028 && c <= 0x202F) return false;  // line and paragraph separators, embeddings
  if (c >= 0x205F && c <= 0x206F) return false;  // invisible operators, isolates
  if (c == 0x3000 || c == 0xFEFF) return false;  // ideographic space, byte-order mark
  if (c >= 0xFFF0 && c <= 0xFFFF) return false;  // specials and noncharacters
  if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return false;
  if (c >= 0xE0000 && c <= 0xE0FFF) return false;  // tags and variation selectors supplement
  return true;
}

bool is_space_or_dot(char c) { return c == ' ' || c == '.'; }

std::string trimmed(std::string text) {
  const auto first = std::find_if_not(text.begin(), text.end(), is_space_or_dot);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), is_space_or_dot).base();
  return first < last ? std::string(first, last) : std::string();
}

// Names Windows keeps for devices, in a file name's part before its first dot, in any case.
bool is_device_name(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '0' && base[3] <= '9';
}

Error system_error(const char* what) { return Error{std::string(what) + ": " + std::strerror(errno)}; }

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&&) = delete;
  Fd& operator=(Fd&&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

Result<int> open_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return system_error("the class folder cannot be opened");
  return fd;
}

std::string temporary_name() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = ".velmora-";
  for (std::uint64_t bits = random(), i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 0xF];
  return name + ".tmp";
}

}  // namespace

bool is_utf8_text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\0') return false;
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    if (!next_code_point(text, at)) return false;
  }
  return true;
}

bool is_id(std::string_view id) {
  return !id.empty() && id.size() <= kMaxIdBytes && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::string safe_name(std::string_view name) {
  std::string out;
  bool space = false;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t start = at;
    const auto c = next_code_point(name, at);
    const bool kept = c && keeps(*c);
    if (kept && *c == ' ') {
      space = true;
      continue;
    }
    std::string piece(space && !out.empty() ? " " : "");
    piece += kept ? name.substr(start, at - start) : std::string_view("_");
    space = false;
    // Cut at a whole character, never through one.
    if (out.size() + piece.size() > kMaxNameBytes) break;
    out += piece;
  }
  out = trimmed(std::move(out));
  if (out.empty()) return "Learner";
  return is_device_name(out) ? "_" + out : out;
}

Result<std::string> progress_file_name(std::string_view learner_name, std::string_view learner_id,
                                       std::string_view machine_id) {
  if (!is_id(learner_id)) return Error{"the learner's id is not one"};
  if (!is_id(machine_id)) return Error{"the computer's id is not one"};
  std::string name = safe_name(learner_name);
  name += ' ';
  name += learner_id;
  name += ' ';
  name += machine_id;
  name += kProgressFileSuffix;
  return name;
}

bool is_progress_file_name(std::string_view name) {
  return name.size() > kProgressFileSuffix.size() && name.size() <= 255 && name.ends_with(kProgressFileSuffix) &&
         name.front() != '.' && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

Result<Unit> write_atomically(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
  if (!is_progress_file_name(name)) return Error{"not a progress file's name"};
  auto opened = open_folder(folder);
  if (!opened) return Error{opened.error()};
  const Fd dir(*opened);
  const std::string temporary = temporary_name();
  const Fd file(::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file) return system_error("the class folder cannot be written to");
  const auto failed = [&](const char* what) {
    Error error = system_error(what);
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return error;
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return failed("the progress could not be written");
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(file.get()) != 0) return failed("the progress could not be flushed to the disk");
  const std::string target(name);
  if (::renameat(dir.get(), temporary.c_str(), dir.get(), target.c_str()) != 0)
    return failed("the progress file could not be put in place");
  // The rename itself reaches the disk with the folder's own entry.
  ::fsync(dir.get());
  return Unit{};
}

void remove_earlier_names(const std::filesystem::path& folder, std::string_view keep, std::string_view learner_id,
                          std::string_view machine_id) {
  if (!is_id(learner_id) || !is_id(machine_id)) return;
  std::string ending = " ";
  ending += learner_id;
  ending += ' ';
  ending += machine_id;
  ending += kProgressFileSuffix;
  auto listed = list_progress_files(folder);
  if (!listed) return;
  for (const ListedFile& file : *listed) {
    if (file.name != keep && file.name.ends_with(ending)) ::unlink((folder / file.name).c_str());
  }
}

Result<std::vector<ListedFile>> list_progress_files(const std::filesystem::path& folder) {
  auto opened = open_folder(folder);
  if (!opened) return Error{opened.error()};
  DIR* entries = ::fdopendir(*opened);
  if (entries == nullptr) {
    ::close(*opened);
    return system_error("the class folder cannot be listed");
  }
  std::vector<ListedFile> files;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name(entry->d_name);
    struct stat info {};
    if (!is_progress_file_name(name) || ::fstatat(::dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    files.push_back({std::string(name), static_cast<std::uintmax_t>(info.st_size)});
  }
  ::closedir(entries);
  std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
  return files;
}

Result<ProgressFileBytes> read_progress_file(const std::filesystem::path& folder, std::string_view name,
                                             std::uintmax_t cap) {
  if (!is_progress_file_name(name)) return Error{"not a progress file's name"};
  auto opened = open_folder(folder);
  if (!opened) return Error{opened.error()};
  const Fd dir(*opened);
  const std::string plain(name);
  // Never a link, and never waiting on a pipe or a device put there under the name.
  const Fd file(::openat(dir.get(), plain.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file) return system_error("the file cannot be opened");
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return system_error("the file cannot be read");
  if (!S_ISREG(info.st_mode)) return Error{"it is not a file"};
  ProgressFileBytes read;
  read.size = static_cast<std::uintmax_t>(info.st_size);
  if (read.size > cap) {
    read.problem = ProgressFileBytes::Problem::too_large;
    return read;
  }
  // At most the cap, even if the file grows while it is read.
  std::string text(static_cast<std::size_t>(read.size), '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > cap) break;
      text.resize(std::min<std::size_t>(text.size() + 65536, static_cast<std::size_t>(cap) + 1));
    }
    const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return system_error("the file cannot be read");
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  text.resize(done);
  read.size = std::max<std::uintmax_t>(read.size, done);
  if (done > cap) {
    read.problem = ProgressFileBytes::Problem::too_large;
    return read;
  }
  if (!is_utf8_text(text)) {
    read.problem = ProgressFileBytes::Problem::not_text;
    return read;
  }
  read.text = std::move(text);
  return read;
}

}  // namespace velmora
