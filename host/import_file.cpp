#include "import_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace velmora {

Result<ImportFile> read_import_file(const std::filesystem::path& path, std::uintmax_t cap) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) return Error{ec.message()};
  if (!std::filesystem::is_regular_file(status)) return Error{"it is not a file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{std::strerror(errno)};
  // Read one byte past the cap rather than trust the size: the file may change meanwhile.
  ImportFile file;
  file.bytes.resize(static_cast<std::size_t>(cap) + 1);
  in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
  if (in.bad()) return Error{std::strerror(errno)};
  file.bytes.resize(static_cast<std::size_t>(in.gcount()));
  file.size = file.bytes.size();
  if (file.size > cap) {
    const auto on_disk = std::filesystem::file_size(path, ec);
    if (!ec) file.size = std::max(file.size, on_disk);
    file.bytes.clear();
    file.bytes.shrink_to_fit();
  }
  return file;
}

}  // namespace velmora
