// One copy of the program per user: a later start hands its command line to
// the copy already running and ends.
//
// Contract:
// - The channel is a local socket private to the user (its name carries the
//   user id; only the user may connect). Claims are serialised with a lock
//   file, so two copies starting together never both become the first.
// - Claim answers First when no copy listens on the channel: from then on
//   this object listens, and each later copy's command line (bytes, at most
//   kMaxCommandLine; longer ones are refused) reaches `onCommandLine` from
//   Qt's event processing, i.e. inside GetMessage/PeekMessage, once the
//   bytes have fully arrived. The later copy is acknowledged before the
//   handler runs, so it never waits on the first copy's dialogs.
// - Claim answers Second when a copy listens: the command line was handed
//   over (or the first copy did not acknowledge within `timeoutMs`, in which
//   case it is lost); the caller ends. A stale channel left by a copy that
//   died is removed and taken over.
// - Destroying the object stops listening.
// Needs a Qt application object.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tessaly {

enum class InstanceRole { First, Second };

class SingleInstance {
 public:
  static constexpr size_t kMaxCommandLine = 32768;
  using CommandLineHandler = std::function<void(const std::string& commandLine)>;

  // `appName` names the program ("tessaly"); the channel adds the user id.
  explicit SingleInstance(const std::string& appName);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  InstanceRole Claim(const std::string& commandLine, CommandLineHandler onCommandLine,
                     int timeoutMs = 3000);
  const std::string& channel() const { return channel_; }

 private:
  struct Listener;
  std::string channel_;
  std::unique_ptr<Listener> listener_;
};

}  // namespace tessaly
