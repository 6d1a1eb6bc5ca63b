// The local-socket hand-over between plotters of one store file.
#include "plotter/single_instance.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>

namespace quor::plot {

namespace {

constexpr int kHandOverMilliseconds = 2000;
const QByteArray kActivate = QByteArrayLiteral("ACTIVATE\n");
const QByteArray kActivated = QByteArrayLiteral("OK\n");

}  // namespace

SingleInstance::SingleInstance(const QString& store_file, QObject* parent)
    : QObject(parent), server_name_(ServerNameFor(store_file)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Serve);
}

QString SingleInstance::ServerNameFor(const QString& store_file) {
  const QFileInfo info(store_file);
  const QString canonical = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
  // Socket names are short; a hash of the path keeps them so and free of slashes.
  const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
  return QStringLiteral("quor-plot-") + QString::fromLatin1(hash);
}

bool SingleInstance::HandOver() {
  QLocalSocket socket;
  socket.connectToServer(server_name_);
  if (!socket.waitForConnected(kHandOverMilliseconds)) return false;
  socket.write(kActivate);
  if (!socket.waitForBytesWritten(kHandOverMilliseconds)) return false;
  while (socket.bytesAvailable() < kActivated.size() && socket.waitForReadyRead(kHandOverMilliseconds)) {
  }
  return socket.readAll() == kActivated;
}

bool SingleInstance::Listen() {
  if (server_.listen(server_name_)) return true;
  // A plotter that crashed leaves its socket file behind; nobody answers on it (HandOver failed), so it
  // can go.
  QLocalServer::removeServer(server_name_);
  return server_.listen(server_name_);
}

void SingleInstance::Serve() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      if (socket->readLine() == kActivate) {
        emit ActivationRequested();
        socket->write(kActivated);
        socket->flush();
      }
      socket->disconnectFromServer();
    });
  }
}

}  // namespace quor::plot
