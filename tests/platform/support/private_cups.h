// A private CUPS scheduler for tests: cupsd with its own configuration,
// spool and log folder (under $TESSALY_TEST_TMP, else /tmp), listening on a
// free port of 127.0.0.1 and on a socket in that folder, so two test runs
// never meet and the system's queues are never touched.
//
// Queues get a file as their device: a job's document lands in
// "<folder>/<queue>.out" unchanged (a pass-through filter), so a test reads
// back exactly what was sent. Their PPD gives Letter and A4 with printable
// margins of 18 points left and right and 36 points top and bottom
// (0.25 and 0.5 inch).
//
// use() points this process's libcups (cupsSetServer) and the lp tools run
// by tool() at the scheduler; the destructor stops it and removes the folder.
#pragma once

#include <string>
#include <sys/types.h>

namespace tessaly::test {

class PrivateCups {
public:
  PrivateCups() = default;
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;
  ~PrivateCups();

  // Starts the scheduler and waits until it answers; false (with error())
  // when cupsd is missing or does not come up within 15 seconds.
  bool start();
  void use() const;

  // A queue whose device is its output file; `model` is its make and model.
  bool addQueue(const std::string& name, const std::string& model = "Tessaly Test Printer");
  bool setDefault(const std::string& name);
  bool removeQueue(const std::string& name);

  std::string outputPath(const std::string& queue) const { return folder_ + "/" + queue + ".out"; }
  // The queue's output once no job of it is pending and the file is not
  // empty; "" when that does not happen within `seconds`.
  std::string waitForOutput(const std::string& queue, int seconds = 15) const;
  // Runs an lp tool ("lpstat -p") against this scheduler; its standard output.
  std::string tool(const std::string& commandLine) const;

  const std::string& socketPath() const { return socket_; }
  int port() const { return port_; }
  const std::string& folder() const { return folder_; }
  const std::string& error() const { return error_; }

private:
  bool writeConfiguration();
  bool answers() const;

  std::string folder_;
  std::string socket_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string error_;
};

}  // namespace tessaly::test
