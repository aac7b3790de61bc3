#include "platform/instance/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaObject>

#include "platform/base/byte_io.h"

namespace tessaly {

namespace {

constexpr char kAck = 'A';
constexpr size_t kLengthBytes = 4;
// The command line and the activation token travel as one frame, split by
// a NUL (no path holds one): a frame without it is a command line alone.
constexpr char kTokenSeparator = '\0';

QString QtName(const std::string& path) { return QString::fromStdString(path); }

// True when the process at the other end of `socket` runs as this user: the
// socket's permissions keep others out, this makes sure of it even where
// the folder is shared.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  const int fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == getuid();
}

QByteArray Frame(const HandOver& handOver) {
  std::string payload = handOver.commandLine;
  if (!handOver.activationToken.empty()) payload += kTokenSeparator + handOver.activationToken;
  std::vector<uint8_t> length(kLengthBytes);
  ByteWriter writer(length);
  writer.u32(static_cast<uint32_t>(payload.size()));
  QByteArray bytes(reinterpret_cast<const char*>(length.data()), static_cast<qsizetype>(length.size()));
  bytes.append(payload.data(), static_cast<qsizetype>(payload.size()));
  return bytes;
}

HandOver Unframed(const std::string& payload) {
  const size_t cut = payload.find(kTokenSeparator);
  if (cut == std::string::npos) return HandOver{payload, ""};
  return HandOver{payload.substr(0, cut), payload.substr(cut + 1)};
}

// Sends the hand-over, then waits for the one-byte acknowledgement while Qt
// events run (the first copy may be in this very process).
bool Send(QLocalSocket& socket, const HandOver& handOver, int timeoutMs) {
  socket.write(Frame(handOver));
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    socket.flush();
    QCoreApplication::processEvents();
    if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(10)) {
      char reply = 0;
      return socket.read(&reply, 1) == 1 && reply == kAck;
    }
    if (socket.state() == QLocalSocket::UnconnectedState) return false;
  }
  return false;
}

}  // namespace

struct SingleInstance::Listener {
  QLocalServer server;
  HandOverHandler handler;

  void Accept() {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
      if (!PeerIsThisUser(*socket)) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      auto* buffer = new QByteArray;
      QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
      });
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        Receive(*socket, *buffer);
      });
      if (socket->bytesAvailable() > 0) {
        buffer->append(socket->readAll());
        Receive(*socket, *buffer);
      }
    }
  }

  void Receive(QLocalSocket& socket, QByteArray& buffer) {
    if (static_cast<size_t>(buffer.size()) < kLengthBytes) return;
    ByteReader reader(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(buffer.constData()), kLengthBytes));
    uint32_t length = reader.u32();
    if (length > kMaxCommandLine) {
      socket.abort();
      return;
    }
    if (static_cast<size_t>(buffer.size()) < kLengthBytes + length) return;
    const HandOver handOver = Unframed(std::string(buffer.constData() + kLengthBytes, length));
    buffer.clear();
    socket.write(&kAck, 1);
    socket.flush();
    socket.disconnectFromServer();
    // Later, from the event loop: the handler may run modal loops, and the
    // socket must not be inside its own signal meanwhile.
    QMetaObject::invokeMethod(
        &server, [this, handOver] { if (handler) handler(handOver); }, Qt::QueuedConnection);
  }
};

SingleInstance::SingleInstance(const std::string& appName) : SingleInstance(appName, CurrentSession()) {}

SingleInstance::SingleInstance(const std::string& appName, const SessionIdentity& session)
    : channel_(ChannelFor(appName, session)) {}

SingleInstance::~SingleInstance() = default;

InstanceRole SingleInstance::Claim(const HandOver& handOver, HandOverHandler onHandOver, int timeoutMs) {
  QLockFile lock(QtName(channel_.lockPath));
  lock.tryLock(timeoutMs);  // serialises the claim; a stale lock is taken over after the wait
  QLocalSocket probe;
  probe.connectToServer(QtName(channel_.socketPath));
  if (probe.waitForConnected(std::min(timeoutMs, 500))) {
    // Someone else's socket in a shared folder gets nothing; this copy
    // runs on by itself.
    if (!PeerIsThisUser(probe)) return InstanceRole::First;
    Send(probe, handOver, timeoutMs);
    return InstanceRole::Second;
  }
  QLocalServer::removeServer(QtName(channel_.socketPath));  // left by a copy that died
  auto listener = std::make_unique<Listener>();
  listener->handler = std::move(onHandOver);
  listener->server.setSocketOptions(QLocalServer::UserAccessOption);
  Listener* raw = listener.get();
  QObject::connect(&listener->server, &QLocalServer::newConnection, &listener->server, [raw] { raw->Accept(); });
  if (!listener->server.listen(QtName(channel_.socketPath))) {
    // Without a channel this copy still runs; it just cannot be found.
    return InstanceRole::First;
  }
  listener_ = std::move(listener);
  return InstanceRole::First;
}

}  // namespace tessaly
