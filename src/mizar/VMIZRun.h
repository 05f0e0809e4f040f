#pragma once

#include "VMIZRunOutput.h"
#include "VMIZRunProgress.h"
#include "VURDialog.h"

#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TDosCommand;

// The modal window in which one Mizar program runs: its output appears as
// it arrives, progress lines change in place, and the window closes itself
// when the program ends (result 1) or after Cancel (result 2).
class TVMIZRunForm : public TVURDialogForm
{
    Q_OBJECT

public:
    explicit TVMIZRunForm(QWidget *owner = nullptr);
    ~TVMIZRunForm() override;

    // The program: the installation directory and the program file, unless
    // the program file is already a whole path.
    void SetMizarDir(const QString &dir) { m_mizarDir = dir; }
    void SetProgramFile(const QString &file) { m_programFile = file; }
    void SetWorkingDirectory(const QString &dir) { m_workingDirectory = dir; }
    void SetArguments(const QStringList &arguments) { m_arguments = arguments; }
    // The program's place in its chain, 1-based, shown with the time it runs.
    void SetStep(int step, int steps);
    QLabel *StepLabel() const { return m_stepLabel; }
    // The article's line count, for a program that reports the line it has
    // reached ("[ 141"): shown as a bar of the pass under way.
    void SetArticleLines(int lines);
    // For the environment programs: a bar of the directive kinds done.
    void SetDirectiveProgress();
    QProgressBar *ProgressBar() const { return m_progressBar; }
    // Asked how the program's end is to be judged, unless the user cancelled:
    // a text names a failure, which the window states in red, staying open
    // with the output until the user closes it.
    void SetOnEnded(std::function<QString(quint32 exitCode)> judge) { m_judge = std::move(judge); }
    QLabel *FailureLabel() const { return m_failureLabel; }
    bool HasEnded() const { return m_ended; }
    QString ProgramPath() const;

    void TranslateTexts() override;
    void FirstIdle() override;
    void CancelActionExecute() override;
    void reject() override;

    void TimerTimer();
    bool IsCancelled() const { return m_cancelled; }
    // How the program ended: its exit code, 128 + the signal that killed
    // it, or TDosCommand's kStillActive (stopped) or kNotStarted.
    quint32 ExitCode() const { return m_exitCode; }
    const TVMIZRunOutput *Output() const { return m_output.get(); }
    QPlainTextEdit *OutputMemo() const { return m_outputMemo; }
    TDosCommand *Runner() const { return m_runner; }

private:
    QString m_mizarDir;
    QString m_programFile;
    QString m_workingDirectory;
    QStringList m_arguments;
    // Which program of the chain runs, and for how long.
    void ShowStep();

    // The pass under way and the line it has reached, from the last line.
    void ShowProgress();
    void ShowFailure(const QString &text);

    QLabel *m_stepLabel;
    QProgressBar *m_progressBar;
    TVMIZRunProgress::TKind m_progressKind = TVMIZRunProgress::TKind::ArticleLines;
    int m_articleLines = 0;
    QLabel *m_failureLabel;
    std::function<QString(quint32)> m_judge;
    bool m_ended = false;
    QPlainTextEdit *m_outputMemo;
    QElapsedTimer m_running;
    int m_step = 1;
    int m_steps = 1;
    qint64 m_shownSeconds = -1;
    QTimer *m_timer;
    std::unique_ptr<TVMIZRunOutput> m_output;
    TDosCommand *m_runner = nullptr;
    quint64 m_shownRevision = 0;
    bool m_cancelled = false;
    quint32 m_exitCode = 259; // not ended: TDosCommand::kStillActive
};
