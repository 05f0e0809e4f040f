/*
 * Runs a program with no window and waits for it in three stages: a short blocking wait, then an
 * event loop that keeps painting but holds back user input until a deadline, and only then a modal
 * dialog whose Stop button lets the user end the process. The dialog closes itself when the
 * process finishes. A stop first asks the process to terminate and kills it after a grace period.
 * The outcome tells apart a normal exit, a crash, a failed start and a stop.
 */
#include "VMIZWaitForm.h"

#include "VURKernel.h"
#include "VURLang.h"
#include "VURShell.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A program that ends in this time is waited for without painting at all.
constexpr int kQuietMs = 200;
// After being stopped with SIGTERM, the time before SIGKILL.
constexpr int kGraceMs = 2000;

} // namespace

TVMIZWaitForm::TVMIZWaitForm(const QString &programName, QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("WaitForm"));
    setWindowTitle(TranslateText(QStringLiteral("<PLK>Czekanie<ENU>Waiting")));
    m_label->setText(FormatArgumentsFromRight(
        TranslateText(QStringLiteral("<PLK>Czekanie na zakończenie programu %s...<ENU>Waiting for %s to end...")),
        {programName}));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *stop = buttons->addButton(TranslateText(QStringLiteral("<PLK>Zatrzymaj<ENU>Stop")),
                                           QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(buttons);
    connect(stop, &QPushButton::clicked, this, &QDialog::reject);
}

TVMIZWaitForm::TOutcome TVMIZWaitForm::RunHidden(QWidget *parent, const QString &directory, const QString &program,
                                                 const QStringList &arguments, int showAfterMs)
{
    QProcess process;
    VURShell::StartHidden(process, directory, program, arguments);
    // With no time limit on the start, a program that cannot be started returns FailedToStart
    // before anything is waited for or shown.
    if (!process.waitForStarted(-1))
        return TOutcome::FailedToStart;
    // Exited says only that the process ended normally; the exit code is not looked at, so a
    // nonzero code still counts as Exited.
    const auto ended = [&process] {
        return process.exitStatus() == QProcess::NormalExit ? TOutcome::Exited : TOutcome::Crashed;
    };
    QElapsedTimer clock;
    clock.start();
    if (process.waitForFinished(kQuietMs))
        return ended();
    // Painting goes on, typing waits: the article is being rewritten.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The deadline counts from the start, so the quiet wait is part of showAfterMs: with the
    // default 5000 and 200 ms spent, the loop waits at most 4800 ms, and a smaller showAfterMs
    // gives 0.
    QTimer::singleShot(std::max<qint64>(0, showAfterMs - clock.elapsed()), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    // The loop runs only while the process runs, and ends on whichever comes first, the process
    // finishing or the deadline.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.state() == QProcess::NotRunning)
        return ended();
    TVMIZWaitForm form(QFileInfo(program).fileName(), parent);
    QObject::connect(&process, &QProcess::finished, &form, &QDialog::accept);
    // Accepted means the finished signal closed the dialog; a Stop that comes as the process ends
    // also counts as its end, not a stop.
    if (form.exec() == QDialog::Accepted || process.state() == QProcess::NotRunning)
        return ended();
    // Terminate first, then a kill after kGraceMs, and a wait without limit so the process has
    // ended when Stopped is returned.
    process.terminate();
    if (!process.waitForFinished(kGraceMs)) {
        process.kill();
        process.waitForFinished(-1);
    }
    return TOutcome::Stopped;
}
