#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QProcess;

// Runs a program of the chain that shows nothing (errflag, addfmsg) and
// waits for it. The window keeps painting meanwhile and takes no input;
// after a few seconds a small window says which program is waited for and
// lets the user stop it (a damaged installation, a file system that blocks).
class TVMIZWaitForm : public QDialog
{
    Q_OBJECT

public:
    enum class TOutcome { Exited, FailedToStart, Crashed, Stopped };

    static TOutcome RunHidden(QWidget *parent, const QString &directory, const QString &program,
                              const QStringList &arguments, int showAfterMs = kShowAfterMs);
    static constexpr int kShowAfterMs = 5000;

private:
    TVMIZWaitForm(const QString &programName, QWidget *parent);

    QLabel *m_label;
};
