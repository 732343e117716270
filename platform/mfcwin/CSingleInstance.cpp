#include "CSingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
// A local connection and a few bytes; this bounds a peer that hangs.
constexpr int peerWaitMs = 2000;

// The user's own runtime folder; the temporary folder only where the
// system gives the user none.
QString RuntimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

}

CSingleInstance::CSingleInstance(const QString& name) : m_name(name) {}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::GetLockFilePath() const
{
    return GetServerPath() + QStringLiteral(".lock");
}

QString CSingleInstance::GetServerPath() const
{
    return QDir(RuntimeFolder()).filePath(m_name);
}

bool CSingleInstance::IsAcquired() const
{
    return m_lock && m_lock->isLocked();
}

bool CSingleInstance::Acquire(std::function<void()> activate)
{
    if (IsAcquired())
        return true;
    auto lock = std::make_unique<QLockFile>(GetLockFilePath());
    // A living holder keeps its lock however long it runs; the lock of a
    // holder that died is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    m_activate = std::move(activate);
    // A socket left by a holder that died would refuse the name.
    const QString server = GetServerPath();
    QLocalServer::removeServer(server);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (!peer->canReadLine())
                    return;
                const bool asked = peer->readLine() == activateRequest;
                peer->disconnectFromServer();
                if (asked && m_activate)
                    m_activate();
            });
        }
    });
    m_server->listen(server);
    return true;
}

void CSingleInstance::Release()
{
    m_server.reset();
    m_lock.reset();
    m_activate = nullptr;
}

bool CSingleInstance::ActivateRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(GetServerPath());
    if (!socket.waitForConnected(peerWaitMs))
        return false;
    socket.write(activateRequest);
    const bool written = socket.waitForBytesWritten(peerWaitMs);
    socket.disconnectFromServer();
    return written;
}
