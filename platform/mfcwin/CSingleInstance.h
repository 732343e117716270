#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

// One running instance of a program per user: a lock file "<name>.lock" in
// the user's runtime folder (XDG_RUNTIME_DIR) marks the running one, which
// listens on the local socket <name> beside it for later starts asking it to
// come forward. The lock of a process that died is taken over.
class CSingleInstance
{
public:
    explicit CSingleInstance(const QString& name);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock and listens; false when another instance holds it.
    // activate runs on this thread's event loop for every later start.
    bool Acquire(std::function<void()> activate);
    // From a later start: asks the running instance to come forward; false
    // when it could not be reached.
    bool ActivateRunning() const;
    bool IsAcquired() const;
    // Stops listening and gives the lock up.
    void Release();
    QString GetLockFilePath() const;
    // The path of the local socket the running instance listens on.
    QString GetServerPath() const;

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_activate;
};
