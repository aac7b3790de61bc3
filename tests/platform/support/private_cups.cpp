/*
 * Writes a complete cupsd configuration into a fresh temporary folder, forks the daemon on it and
 * manages its queues with the lp command-line tools. start() has to succeed first: it fills
 * folder_, socket_ and port_, from which the other methods build their paths and commands. Queue
 * changes go through tool(), and the text that comes back from lpstat, not an exit code, decides
 * whether they worked. The destructor stops the child process and, unless TESSALY_KEEP_PRINT_FILES
 * is set, deletes the folder.
 */
#include "tests/platform/support/private_cups.h"

#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tessaly::test {
namespace {

namespace fs = std::filesystem;

// Binding with sin_port left at zero makes the kernel pick an unused port, which getsockname then
// reads back. Returns 0 when a step fails, and writeConfiguration() gives up on that value.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(s);
  return port;
}

// The stream is closed before good() is asked, so a write that fails only while flushing still
// counts as a failure. The mode is set explicitly because a newly created file's mode depends on
// the umask.
bool WriteFile(const std::string& path, const std::string& text, fs::perms perms = fs::perms(0644)) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  std::error_code error;
  fs::permissions(path, perms, error);
  return out.good() && !error;
}

// Makes one shell word of any text. Nothing can be escaped inside single quotes, so a quote in the
// text closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// addQueue() puts the model in place of each @MODEL@. The filter named in the cupsFilter2 line
// must match the script that writeConfiguration() puts into bin/filter. The margins follow from
// the areas: on Letter 612 - 594 = 18 at the right and 792 - 756 = 36 at the top.
const char kPpd[] = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TSTEST.PPD"
*Manufacturer: "Tessaly"
*Product: "(Test Printer)"
*ModelName: "@MODEL@"
*ShortNickName: "@MODEL@"
*NickName: "@MODEL@"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 tessaly-passthrough"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)PPD";

}  // namespace

// SIGTERM gets about 2 seconds (100 polls of 20 ms) to work before SIGKILL follows. Once waitpid
// has reaped the child, pid_ becomes -1, so the second block cannot signal a process number that
// is no longer ours.
PrivateCups::~PrivateCups() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  cupsSetServer(nullptr);
  if (!folder_.empty() && !std::getenv("TESSALY_KEEP_PRINT_FILES")) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

bool PrivateCups::writeConfiguration() {
  const char* root = std::getenv("TESSALY_TEST_TMP");
  std::string base = root && *root ? root : "/tmp";
  fs::create_directories(base);
  std::string pattern = base + "/cups-XXXXXX";
  // mkdtemp replaces the X characters in place, so afterwards pattern holds the name of the folder
  // it created.
  if (!mkdtemp(pattern.data())) return false;
  folder_ = pattern;
  socket_ = folder_ + "/cups.sock";
  port_ = FreePort();
  if (port_ == 0) return false;
  // The filters run as the scheduler's own user, which must reach the folder.
  for (const char* sub : {"", "/spool", "/tmp", "/cache", "/state", "/log", "/bin", "/bin/filter"}) {
    fs::create_directories(folder_ + sub);
    // mkdtemp creates its folder with mode 0700 and the umask may narrow the others; chmod gives
    // them all 0755. The empty entry in the list is the folder itself.
    chmod((folder_ + sub).c_str(), 0755);
  }
  // ServerBin points into our folder, so cupsd looks there for its helper programs too. These
  // links lead to the installed ones, while bin/filter stays a real directory with our own script.
  // A link that cannot be made is passed over.
  for (const char* part : {"backend", "daemon", "cgi-bin", "notifier", "monitor"}) {
    std::error_code ignored;
    fs::create_directory_symlink(std::string("/usr/lib/cups/") + part, folder_ + "/bin/" + part, ignored);
  }
  const std::string conf = "Listen 127.0.0.1:" + std::to_string(port_) + "\nListen " + socket_ +
                           "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  const std::string files = "ServerRoot " + folder_ + "\nServerBin " + folder_ + "/bin\nRequestRoot " + folder_ +
                            "/spool\nTempDir " + folder_ + "/tmp\nCacheDir " + folder_ + "/cache\nStateDir " +
                            folder_ + "/state\nErrorLog " + folder_ + "/log/error_log\nAccessLog " + folder_ +
                            "/log/access_log\nPageLog " + folder_ + "/log/page_log\nPrintcap " + folder_ +
                            "/printcap\nFileDevice Yes\n";
  // CUPS passes a filter the document's file name as its sixth argument, or leaves it out and
  // sends the document on standard input; the script handles both.
  const std::string filter = "#!/bin/sh\n# Hands the document on unchanged.\nif [ -n \"$6\" ]; then exec cat \"$6\"; fi\nexec cat\n";
  return WriteFile(folder_ + "/cupsd.conf", conf) && WriteFile(folder_ + "/cups-files.conf", files) &&
         WriteFile(folder_ + "/bin/filter/tessaly-passthrough", filter, fs::perms(0755));
}

// Connects and hangs up without sending a request. libcups takes a host that begins with a slash
// as a domain socket, so this tests cups.sock; an attempt may last 500 ms.
bool PrivateCups::answers() const {
  http_t* http = httpConnect2(socket_.c_str(), port_, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 500, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

bool PrivateCups::start() {
  if (access("/usr/sbin/cupsd", X_OK) != 0) {
    error_ = "cupsd is not installed (scripts/install-deps installs cups-daemon)";
    return false;
  }
  if (!writeConfiguration()) {
    error_ = "cannot write the scheduler's configuration";
    return false;
  }
  pid_ = fork();
  if (pid_ == 0) {
    const std::string log = folder_ + "/log/cupsd.out";
    std::freopen(log.c_str(), "w", stdout);
    std::freopen(log.c_str(), "a", stderr);
    const std::string conf = folder_ + "/cupsd.conf", files = folder_ + "/cups-files.conf";
    // With -f cupsd stays in the foreground, so pid_ remains the daemon's own process and kill and
    // waitpid reach it.
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit keeps the forked copy from returning into the test
    // program or running its exit handlers.
    _exit(127);
  }
  if (pid_ < 0) {
    error_ = "cannot start cupsd";
    return false;
  }
  for (int i = 0; i < 750; ++i) {  // up to 15 s on a loaded machine
    if (answers()) return true;
    // A daemon that has already exited ends the wait at once, and clearing pid_ keeps the
    // destructor from signalling it.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream log(folder_ + "/log/error_log");
  error_ = "cupsd did not come up: " + std::string(std::istreambuf_iterator<char>(log), {});
  return false;
}

// cupsSetServer covers libcups calls in this process; the environment variable is inherited by
// programs started later.
void PrivateCups::use() const {
  cupsSetServer(socket_.c_str());
  setenv("CUPS_SERVER", socket_.c_str(), 1);
}

// The server is set on the command itself, so this works without use(). Error output is merged
// into the result. The line goes to the shell as it is, so callers pass names through Quoted().
std::string PrivateCups::tool(const std::string& commandLine) const {
  std::string out;
  const std::string command = "CUPS_SERVER=" + Quoted(socket_) + " " + commandLine + " 2>&1";
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

bool PrivateCups::addQueue(const std::string& name, const std::string& model) {
  std::string ppd = kPpd;
  for (size_t at; (at = ppd.find("@MODEL@")) != std::string::npos;) ppd.replace(at, 7, model);
  const std::string ppdPath = folder_ + "/" + name + ".ppd";
  // The output file exists, empty and writable by everyone, before the queue does; size 0
  // therefore means that nothing has been printed yet.
  if (!WriteFile(ppdPath, ppd) || !WriteFile(outputPath(name), "", fs::perms(0666))) return false;
  tool("lpadmin -p " + Quoted(name) + " -E -v " + Quoted("file://" + outputPath(name)) + " -P " + Quoted(ppdPath));
  // The space after the name keeps a queue T1 from being found in the line of a queue T10.
  return tool("lpstat -p " + Quoted(name)).find("printer " + name + " ") != std::string::npos;
}

bool PrivateCups::setDefault(const std::string& name) {
  tool("lpadmin -d " + Quoted(name));
  return tool("lpstat -d").find(name) != std::string::npos;
}

bool PrivateCups::removeQueue(const std::string& name) {
  tool("lpadmin -x " + Quoted(name));
  return tool("lpstat -p " + Quoted(name)).find("printer " + name + " ") == std::string::npos;
}

std::string PrivateCups::waitForOutput(const std::string& queue, int seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    std::error_code error;
    const auto size = fs::file_size(outputPath(queue), error);
    // Size alone could catch a document half written, so lpstat must also list no job. An error
    // message from lpstat counts as text and keeps the loop waiting.
    if (!error && size > 0 && tool("lpstat -o " + Quoted(queue)).empty()) {
      std::ifstream in(outputPath(queue), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

}  // namespace tessaly::test
