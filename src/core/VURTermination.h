#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// SIGTERM and SIGHUP (a logout, a shutdown, kill) end the program the way
// the user would want: reported on the event loop, where the program can
// keep what is unsaved before it goes. Signals are process-wide, so there
// is one watcher a process; a second one watches nothing.
class TVURTermination : public QObject
{
    Q_OBJECT

public:
    explicit TVURTermination(QObject *parent = nullptr);
    ~TVURTermination() override;

Q_SIGNALS:
    // The signal's number; the program should end now, without questions.
    void TerminationRequested(int signalNumber);

private:
    void ReadSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
