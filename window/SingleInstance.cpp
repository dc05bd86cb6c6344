#include "SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "Log.h"

namespace {
const QByteArray RaiseMessage = QByteArrayLiteral("raise\n");
const QString LogName = QStringLiteral("TSingleInstance");
// A first start that holds the lock may not listen yet; a later start waits this long for it.
constexpr int AnswerWaitMs = 5000;
}  // namespace

QString InstanceSocketName(const QString& configFolder, const QString& runtimeFolder, unsigned userId) {
  const QByteArray folder = QDir::cleanPath(QDir(configFolder).absolutePath()).toUtf8();
  const QString hash =
      QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
  if (!runtimeFolder.isEmpty()) return runtimeFolder + QStringLiteral("/TrevlinMobile-%1.socket").arg(hash);
  return QStringLiteral("TrevlinMobile-%1-%2").arg(userId).arg(hash);
}

TSingleInstance::TSingleInstance(const QString& configFolder)
    : FLock(configFolder + QStringLiteral("/TrevlinMobile.lock")),
      FName(InstanceSocketName(configFolder, qEnvironmentVariable("XDG_RUNTIME_DIR"), ::getuid())) {
  // Only a lock whose process is gone is stale, however long the first window has been running.
  FLock.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::Claim() {
  if (FLock.tryLock(0)) {
    Listen();
    return true;
  }
  // A folder where no lock can be written (read-only, full) cannot be shared safely either way: the
  // window runs, as it did before there was a lock.
  if (FLock.error() != QLockFile::LockFailedError) {
    AddErrorLog(LogName, QStringLiteral("cannot write the lock ") + FLock.fileName());
    return true;
  }
  FAnswered = AskToRaise();
  return false;
}

void TSingleInstance::Listen() {
  FServer = new QLocalServer(this);
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  // Ours since we hold the lock: what is left there belongs to a start that crashed.
  QLocalServer::removeServer(FName);
  if (!FServer->listen(FName)) {
    AddErrorLog(LogName, QStringLiteral("cannot listen on %1: %2").arg(FName, FServer->errorString()));
    return;
  }
  connect(FServer, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = FServer->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      const auto serve = [this, client] {
        if (!client->canReadLine()) return;
        if (client->readLine() == RaiseMessage) {
          AddLog(ltInfo, LogName, QStringLiteral("brought to the front by a second start"));
          emit RaiseRequested();
        }
        client->disconnectFromServer();
      };
      connect(client, &QLocalSocket::readyRead, this, serve);
      serve();  // the message may have come before the connection was taken
    }
  });
}

bool TSingleInstance::AskToRaise() {
  const QDeadlineTimer deadline(AnswerWaitMs);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (socket.waitForConnected(500)) {
      socket.write(RaiseMessage);
      // The first window closes the connection once it has read the message.
      return socket.waitForBytesWritten(2000) &&
             (socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(2000));
    }
    QThread::msleep(100);
  }
  return false;
}
