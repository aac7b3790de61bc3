// One copy of the program per user and desktop session: a later start in
// the same session hands its command line to the copy already running there
// and ends.
//
// Contract:
// - The channel is a local socket of the user's session (session_channel.h:
//   in the session's runtime folder, or named with the user id and the
//   display); only the user may connect (the socket's permissions), and
//   each side checks that the other runs as the same user before a byte is
//   handed over. Claims are serialised with a lock file, so two copies
//   starting together never both become the first.
// - Claim answers First when no copy listens on the channel: from then on
//   this object listens, and each later copy's hand-over (command line,
//   bytes, at most kMaxCommandLine; longer ones are refused) reaches
//   `onHandOver` from Qt's event processing, i.e. inside GetMessage/
//   PeekMessage, once the bytes have fully arrived. The later copy is
//   acknowledged before the handler runs, so it never waits on the first
//   copy's dialogs.
// - The hand-over also carries the later copy's activation token (its
//   launcher's, see LaunchActivationToken in platform/window/application.h;
//   "" when it had none), with which the first copy comes to the front.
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

#include "platform/instance/session_channel.h"

namespace tessaly {

enum class InstanceRole { First, Second };

struct HandOver {
  std::string commandLine;
  std::string activationToken;
};

class SingleInstance {
 public:
  static constexpr size_t kMaxCommandLine = 32768;
  using HandOverHandler = std::function<void(const HandOver& handOver)>;

  // `appName` names the program ("tessaly"); the channel is that of the
  // session this process runs in, or of `session`.
  explicit SingleInstance(const std::string& appName);
  SingleInstance(const std::string& appName, const SessionIdentity& session);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // `handOver` is what this copy sends when it is the Second.
  InstanceRole Claim(const HandOver& handOver, HandOverHandler onHandOver, int timeoutMs = 3000);
  const InstanceChannel& channel() const { return channel_; }

 private:
  struct Listener;
  InstanceChannel channel_;
  std::unique_ptr<Listener> listener_;
};

}  // namespace tessaly
