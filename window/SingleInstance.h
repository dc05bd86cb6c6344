#pragma once
// One window per user and folder set. The first start holds a lock file beside the ini and listens on a
// local socket of the user's; a later start finds the lock held, asks the first over the socket to come
// to the front and ends. A lock whose process is gone (a crash) is stale and taken over, and so is the
// socket such a process leaves behind. Headless runs take no part: they never write the ini.

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// The socket's name for a config folder: below the user's runtime folder when there is one, else a name
// Qt places in the temporary folder, with the user's id in it.
QString InstanceSocketName(const QString& configFolder, const QString& runtimeFolder, unsigned userId);

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit TSingleInstance(const QString& configFolder);
  ~TSingleInstance() override;

  // True when this start is the only window of its folder set: it then listens for later starts. False
  // when another holds the folder set; Answered() tells whether it was reached and asked to come forward.
  bool Claim();
  bool Answered() const { return FAnswered; }

 signals:
  void RaiseRequested();

 private:
  void Listen();
  bool AskToRaise();

  QLockFile FLock;
  QString FName;
  QLocalServer* FServer = nullptr;
  bool FAnswered = false;
};
