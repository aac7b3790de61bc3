#include "platform/instance/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaObject>
#include <unistd.h>

#include "platform/base/byte_io.h"

namespace tessaly {

namespace {

constexpr char kAck = 'A';
constexpr size_t kLengthBytes = 4;

QString QtName(const std::string& channel) { return QString::fromStdString(channel); }

// Sends the command line as a 4-byte little-endian length and the bytes,
// then waits for the one-byte acknowledgement while Qt events run (the first
// copy may be in this very process).
bool HandOver(QLocalSocket& socket, const std::string& commandLine, int timeoutMs) {
  std::vector<uint8_t> frame(kLengthBytes);
  ByteWriter writer(frame);
  writer.u32(static_cast<uint32_t>(commandLine.size()));
  QByteArray bytes(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
  bytes.append(commandLine.data(), static_cast<qsizetype>(commandLine.size()));
  socket.write(bytes);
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
  CommandLineHandler handler;

  void Accept() {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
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
    std::string commandLine(buffer.constData() + kLengthBytes, length);
    buffer.clear();
    socket.write(&kAck, 1);
    socket.flush();
    socket.disconnectFromServer();
    // Later, from the event loop: the handler may run modal loops, and the
    // socket must not be inside its own signal meanwhile.
    QMetaObject::invokeMethod(
        &server, [this, commandLine] { if (handler) handler(commandLine); }, Qt::QueuedConnection);
  }
};

SingleInstance::SingleInstance(const std::string& appName)
    : channel_(appName + "-" + std::to_string(static_cast<unsigned long>(getuid()))) {}

SingleInstance::~SingleInstance() = default;

InstanceRole SingleInstance::Claim(const std::string& commandLine, CommandLineHandler onCommandLine,
                                   int timeoutMs) {
  QLockFile lock(QDir::temp().filePath(QtName(channel_) + ".lock"));
  lock.tryLock(timeoutMs);  // serialises the claim; a stale lock is taken over after the wait
  QLocalSocket probe;
  probe.connectToServer(QtName(channel_));
  if (probe.waitForConnected(std::min(timeoutMs, 500))) {
    HandOver(probe, commandLine, timeoutMs);
    return InstanceRole::Second;
  }
  QLocalServer::removeServer(QtName(channel_));  // left by a copy that died
  auto listener = std::make_unique<Listener>();
  listener->handler = std::move(onCommandLine);
  listener->server.setSocketOptions(QLocalServer::UserAccessOption);
  Listener* raw = listener.get();
  QObject::connect(&listener->server, &QLocalServer::newConnection, &listener->server, [raw] { raw->Accept(); });
  if (!listener->server.listen(QtName(channel_))) {
    // Without a channel this copy still runs; it just cannot be found.
    return InstanceRole::First;
  }
  listener_ = std::move(listener);
  return InstanceRole::First;
}

}  // namespace tessaly
