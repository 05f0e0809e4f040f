#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running instance per user: a later start hands its command line to
// the running one and ends. Socket and lock lie in a folder that only the
// user can reach; a peer of another user is refused on both ends.
class TVURAppInstances : public QObject
{
    Q_OBJECT

public:
    enum class THandOver {
        // This process is the running instance now.
        First,
        // The running instance took the arguments.
        HandedOver,
        // An instance runs but did not take them in time.
        NoAnswer,
    };

    explicit TVURAppInstances(QObject *parent = nullptr);
    ~TVURAppInstances() override;

    // The user's private folder for the socket and the lock: the runtime
    // folder when it is the user's own, else one made for the user; empty
    // when no such folder can be had.
    static QString InstanceFolder();
    // The socket's path: "quill-miz.instance" in that folder.
    static QString ServerName();
    // Longest message a later start may send, and the time it waits.
    static constexpr qint64 kMaxMessageBytes = 1 << 20;
    static constexpr int kAnswerTimeoutMs = 10000;

    // While another instance is alive this process never becomes one: it
    // hands over the arguments (file names made absolute) and waits for the
    // answer. Without a live instance it becomes the running one (what a
    // crash left behind is replaced).
    THandOver HandOver(const QStringList &arguments, int timeoutMs = kAnswerTimeoutMs);

    // Arguments as they are sent: absolute paths; only the language option
    // "-lang:" goes as it is, so a file named "-x.miz" is a file.
    static QStringList AbsoluteArguments(const QStringList &arguments);
    // The message's bytes: a length and the arguments' UTF-8, each ended by
    // a zero byte (no file name holds one).
    static QByteArray EncodeMessage(const QStringList &arguments);
    // The arguments of a message body (without its length).
    static QStringList DecodeMessage(const QByteArray &body);

    bool IsListening() const;
    // Called for every command line a later start handed over, one at a
    // time, from the event loop (never inside the socket's own handler, so
    // the handler may ask questions).
    void SetOnCmdLineReceived(const std::function<void(const QStringList &)> &handler) { m_onReceived = handler; }

Q_SIGNALS:
    void CmdLineReceived(const QStringList &arguments);

private:
    bool Listen(const QString &name);
    void AcceptConnection();
    void ReadMessage(QLocalSocket *socket);
    void DeliverPending();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void(const QStringList &)> m_onReceived;
    QList<QStringList> m_pending;
    bool m_delivering = false;
};
