#include "VURAppInstances.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kAcknowledge = 'K';
constexpr int kHeaderBytes = 4;
constexpr int kRetryMs = 100;

// A folder only this user can enter: a link, a folder of another user or
// one others may write to could lead the hand-over to a stranger.
bool IsPrivateFolder(const QByteArray &path)
{
    struct stat info;
    if (path.isEmpty() || ::lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

bool PeerIsThisUser(const QLocalSocket &socket)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    const int descriptor = int(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

int Remaining(const QElapsedTimer &clock, int timeoutMs)
{
    return int(qMax<qint64>(0, timeoutMs - clock.elapsed()));
}

} // namespace

TVURAppInstances::TVURAppInstances(QObject *parent)
    : QObject(parent)
{
}

TVURAppInstances::~TVURAppInstances() = default;

QString TVURAppInstances::InstanceFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    // Another local user may have made this folder first: it is checked,
    // never trusted.
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/quill-miz-" + QByteArray::number(::geteuid());
    ::mkdir(own.constData(), 0700);
    if (IsPrivateFolder(own))
        return QFile::decodeName(own);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                          + QStringLiteral("/quill-miz");
    QDir().mkpath(cache);
    QFile::setPermissions(cache, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (IsPrivateFolder(QFile::encodeName(cache)))
        return cache;
    return QString();
}

QString TVURAppInstances::ServerName()
{
    const QString folder = InstanceFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/quill-miz.instance");
}

QStringList TVURAppInstances::AbsoluteArguments(const QStringList &arguments)
{
    QStringList result;
    for (const QString &argument : arguments) {
        if (argument.isEmpty() || argument.startsWith(QLatin1String("-lang:"), Qt::CaseInsensitive))
            result.append(argument);
        else
            result.append(QDir::cleanPath(QFileInfo(argument).absoluteFilePath()));
    }
    return result;
}

QByteArray TVURAppInstances::EncodeMessage(const QStringList &arguments)
{
    QByteArray body;
    for (const QString &argument : arguments) {
        body += argument.toUtf8();
        body += '\0';
    }
    QByteArray message(kHeaderBytes, '\0');
    qToBigEndian<quint32>(quint32(body.size()), message.data());
    return message + body;
}

QStringList TVURAppInstances::DecodeMessage(const QByteArray &body)
{
    QStringList arguments;
    if (body.isEmpty())
        return arguments;
    const QList<QByteArray> parts = body.split('\0');
    // The last zero ends the last argument; it starts none.
    const qsizetype count = body.endsWith('\0') ? parts.size() - 1 : parts.size();
    for (qsizetype i = 0; i < count; ++i)
        arguments.append(QString::fromUtf8(parts.at(i)));
    return arguments;
}

TVURAppInstances::THandOver TVURAppInstances::HandOver(const QStringList &arguments, int timeoutMs)
{
    const QString folder = InstanceFolder();
    if (folder.isEmpty()) {
        qWarning("no private folder for the single-instance socket; this start runs on its own");
        return THandOver::First;
    }
    const QString name = folder + QStringLiteral("/quill-miz.instance");
    const QByteArray message = EncodeMessage(AbsoluteArguments(arguments));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The lock is held for the instance's whole life; one left by a
        // process that is gone is taken over.
        auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/quill-miz.lock"));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            Listen(name);
            return THandOver::First;
        }
        // Without a lock file (a full disk, say) nobody can tell whether an
        // instance lives: one that answers takes the files, else this one runs.
        const bool lockUsable = lock->error() == QLockFile::LockFailedError;
        qint64 holder = 0;
        QString host;
        QString application;
        if (lockUsable && lock->getLockInfo(&holder, &host, &application) && holder == QCoreApplication::applicationPid())
            return THandOver::First; // this process is the instance already
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(Remaining(clock, timeoutMs))) {
            if (!PeerIsThisUser(socket))
                return THandOver::NoAnswer;
            socket.write(message);
            socket.flush();
            while (socket.bytesAvailable() < 1 && socket.state() == QLocalSocket::ConnectedState
                   && clock.elapsed() < timeoutMs)
                socket.waitForReadyRead(qMax(1, Remaining(clock, timeoutMs)));
            return socket.read(1) == QByteArray(1, kAcknowledge) ? THandOver::HandedOver : THandOver::NoAnswer;
        }
        if (!lockUsable) {
            Listen(name);
            return THandOver::First;
        }
        // The running instance may still be starting, or may just have ended.
        if (clock.elapsed() >= timeoutMs)
            return THandOver::NoAnswer;
        QThread::msleep(kRetryMs);
    }
}

bool TVURAppInstances::Listen(const QString &name)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TVURAppInstances::AcceptConnection);
    // Holding the lock, any socket there is a crashed instance's.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        qWarning("cannot listen for later starts: %s", qPrintable(m_server->errorString()));
        return false;
    }
    return true;
}

bool TVURAppInstances::IsListening() const
{
    return m_server && m_server->isListening();
}

void TVURAppInstances::AcceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessage(socket); });
        // A peer that never finishes its message is not waited for.
        QTimer::singleShot(kAnswerTimeoutMs, socket, [socket] { socket->abort(); });
        ReadMessage(socket);
    }
}

void TVURAppInstances::ReadMessage(QLocalSocket *socket)
{
    if (socket->property("quillTaken").toBool() || socket->bytesAvailable() < kHeaderBytes)
        return;
    const QByteArray header = socket->peek(kHeaderBytes);
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    if (length > kMaxMessageBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(length))
        return; // the rest is still on its way
    socket->skip(kHeaderBytes);
    m_pending.append(DecodeMessage(socket->read(length)));
    socket->setProperty("quillTaken", true);
    socket->write(QByteArray(1, kAcknowledge));
    // Written now: the program may be busy before its loop runs again.
    socket->flush();
    socket->disconnectFromServer();
    // Opening the files may ask the user, which runs an event loop: never
    // inside the socket's own signal, whose socket may be gone after it.
    QMetaObject::invokeMethod(this, &TVURAppInstances::DeliverPending, Qt::QueuedConnection);
}

void TVURAppInstances::DeliverPending()
{
    // A command line that arrives while another one is asking waits for it.
    if (m_delivering)
        return;
    m_delivering = true;
    struct TDone
    {
        TVURAppInstances *self;
        ~TDone()
        {
            self->m_delivering = false;
            if (!self->m_pending.isEmpty())
                QMetaObject::invokeMethod(self, &TVURAppInstances::DeliverPending, Qt::QueuedConnection);
        }
    } done{this};
    while (!m_pending.isEmpty()) {
        const QStringList arguments = m_pending.takeFirst();
        if (m_onReceived)
            m_onReceived(arguments);
        Q_EMIT CmdLineReceived(arguments);
    }
}
