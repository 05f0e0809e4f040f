/*
 * Turns SIGTERM and SIGHUP into a Qt signal on the event loop. The handler writes the signal's
 * number as one byte into a nonblocking socket pair; a socket notifier on the read end calls
 * ReadSignal, which drains the bytes and emits TerminationRequested once per byte. The globals are
 * shared by the handler and the one instance that owns them: g_taken lets only the first instance
 * install anything, and its destructor restores default handling before it closes both ends.
 */
#include "VURTermination.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A handler may only write to a descriptor: the event loop reads it.
std::atomic<int> g_writeEnd{-1};
int g_readEnd = -1;
std::atomic<bool> g_taken{false};

void Handler(int signalNumber)
{
    // write may change errno, and the interrupted code may be reading it.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    if (const int fd = g_writeEnd.load(); fd >= 0)
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    errno = saved;
}

} // namespace

TVURTermination::TVURTermination(QObject *parent)
    : QObject(parent)
{
    // A later instance finds the flag set and stays inert; its null m_notifier makes its
    // destructor do nothing.
    if (g_taken.exchange(true))
        return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        g_taken = false;
        return;
    }
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(g_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TVURTermination::ReadSignal);
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

TVURTermination::~TVURTermination()
{
    if (!m_notifier)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    // The handler loses the descriptor before it is closed.
    const int writeEnd = g_writeEnd.exchange(-1);
    m_notifier.reset();
    ::close(writeEnd);
    ::close(g_readEnd);
    g_readEnd = -1;
    g_taken = false;
}

void TVURTermination::ReadSignal()
{
    unsigned char number = 0;
    // The read end is nonblocking, so the loop ends once it is drained.
    while (::read(g_readEnd, &number, 1) == 1)
        Q_EMIT TerminationRequested(int(number));
}
