/*
 * Gets a reference page by running the scanimage command and reading back the file it writes.
 * ScanimagePage() turns the device options into a command line, has the output put in a fresh
 * scratch folder, parses it with ReadPbmWithComments() and removes the folder. A failed command or
 * an unreadable file both come back as a default MonoPage.
 */
#include "tests/support/scanimage_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace tessaly::test {
namespace {

// Self-contained (no image fixtures), so the window tests can use it too.
std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // A shell that was killed or never started gives -1, so only a real exit status of 0 counts as
  // success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ScratchDir() {
  const char* base = std::getenv("TESSALY_TEST_TMP");
  const std::string root = base && *base ? base : "/tmp";
  std::filesystem::create_directories(root);
  std::string pattern = root + "/scanimage-XXXXXX";
  // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name
  // afterwards.
  return ::mkdtemp(pattern.data()) ? pattern + "/" : "";
}

// Skips blanks and '#' comments; false at the end.
bool SkipToToken(const std::vector<uint8_t>& bytes, size_t& at) {
  while (at < bytes.size()) {
    if (bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
    } else if (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == '\t') {
      ++at;
    } else {
      return true;
    }
  }
  return false;
}

// Stops on the first byte that is no digit without taking it, and gives -1 when there was no digit
// at all.
int32_t ReadNumber(const std::vector<uint8_t>& bytes, size_t& at) {
  if (!SkipToToken(bytes, at)) return -1;
  int32_t value = 0;
  bool any = false;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
    value = value * 10 + (bytes[at++] - '0');
    any = true;
  }
  return any ? value : -1;
}

}  // namespace

MonoPage ReadPbmWithComments(const std::string& path) {
  const std::vector<uint8_t> bytes = Slurp(path);
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '4') return MonoPage{};
  size_t at = 2;
  const int32_t width = ReadNumber(bytes, at);
  const int32_t height = ReadNumber(bytes, at);
  if (width <= 0 || height <= 0) return MonoPage{};
  ++at;  // the one blank after the height
  // Rows are padded to whole bytes: 2,550 pixels take 319.
  const int32_t rowBytes = (width + 7) / 8;
  if (bytes.size() < at + size_t(rowBytes) * size_t(height)) return MonoPage{};
  // The page has its own stride, so rows are copied one by one. Bits are inverted because a PBM
  // uses 1 for black and MonoPage 1 for white.
  MonoPage page = MakeBlankPage(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t i = 0; i < rowBytes; ++i)
      page.bits[size_t(y) * size_t(page.stride) + size_t(i)] = uint8_t(~bytes[at + size_t(y) * rowBytes + i]);
  return page;
}

MonoPage ScanimagePage(const std::string& device, const std::vector<std::pair<std::string, std::string>>& options) {
  // Looked up by name because a size needs its top left corner, wherever that stands in the list.
  // With tl-x 10 and br-x 215.95, -x becomes 205.95.
  std::map<std::string, std::string> values(options.begin(), options.end());
  std::string command = "scanimage -d '" + device + "' --format=pnm";
  const double left = values.count("tl-x") ? std::atof(values["tl-x"].c_str()) : 0;
  const double top = values.count("tl-y") ? std::atof(values["tl-y"].c_str()) : 0;
  for (const auto& [name, value] : options) {
    if (name == "tl-x") command += " -l " + value;
    else if (name == "tl-y") command += " -t " + value;
    else if (name == "br-x") command += " -x " + std::to_string(std::atof(value.c_str()) - left);
    else if (name == "br-y") command += " -y " + std::to_string(std::atof(value.c_str()) - top);
    else command += " '--" + name + "=" + value + "'";
  }
  const std::string folder = ScratchDir();
  const std::string out = folder + "scanimage.pbm";
  MonoPage page;
  if (Shell(command + " -o '" + out + "' 2>/dev/null") == 0) page = ReadPbmWithComments(out);
  // With an error code, remove_all does not throw when the cleanup fails.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return page;
}

}  // namespace tessaly::test
