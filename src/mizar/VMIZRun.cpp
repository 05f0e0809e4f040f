/*
 * A dialog that runs one Mizar program as a child process and shows its output, the step, the
 * elapsed time and optional progress. The caller fills in the program, arguments, directories,
 * step and progress kind first. FirstIdle then starts the process once the window is up. Output
 * lines go through a callback into TVMIZRunOutput, and a 200 ms timer copies them into the memo
 * only when the output's revision changes. At termination, an optional judge turns the exit code
 * into a failure text. An empty text closes the dialog, while any other text keeps it open with
 * Cancel turned into Close.
 */
#include "VMIZRun.h"

#include "DosCommand.h"
#include "VURColors.h"
#include "VURKernel.h"
#include "VURLang.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

QFont OutputFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(8);
    font.setStyleHint(QFont::Monospace);
    // When Courier New is missing, the substitute may not be fixed-pitch, so the system's fixed
    // font is used instead.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    return font;
}

} // namespace

TVMIZRunForm::TVMIZRunForm(QWidget *owner)
    : TVURDialogForm(owner)
    , m_stepLabel(new QLabel(MainPanel()))
    , m_progressBar(new QProgressBar(MainPanel()))
    , m_failureLabel(new QLabel(MainPanel()))
    , m_outputMemo(new QPlainTextEdit(MainPanel()))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("VMIZRunForm"));
    m_outputMemo->setObjectName(QStringLiteral("OutputMemo"));
    m_outputMemo->setReadOnly(true);
    // Without focus, keys go to the Cancel button and never to the memo; ShowFailure makes it
    // focusable again.
    m_outputMemo->setFocusPolicy(Qt::NoFocus);
    m_outputMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_outputMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_outputMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_outputMemo->setFont(OutputFont());
    QPalette colors = m_outputMemo->palette();
    colors.setColor(QPalette::Base, Qt::black);
    colors.setColor(QPalette::Text, Qt::cyan);
    m_outputMemo->setPalette(colors);
    MainPanel()->layout()->setContentsMargins(4, 8, 4, 4);
    m_stepLabel->setObjectName(QStringLiteral("StepLabel"));
    MainPanel()->layout()->addWidget(m_stepLabel);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Hidden until SetArticleLines or SetDirectiveProgress chooses a kind of progress.
    m_progressBar->hide();
    MainPanel()->layout()->addWidget(m_progressBar);
    MainPanel()->layout()->addWidget(m_outputMemo);
    m_failureLabel->setObjectName(QStringLiteral("FailureLabel"));
    m_failureLabel->setWordWrap(true);
    QFont bold = m_failureLabel->font();
    bold.setBold(true);
    m_failureLabel->setFont(bold);
    QPalette red = m_failureLabel->palette();
    red.setColor(QPalette::WindowText, VURColors::ToQColor(VURColors::kDarkRed));
    m_failureLabel->setPalette(red);
    m_failureLabel->hide();
    MainPanel()->layout()->addWidget(m_failureLabel);

    // Only Cancel, at the right end of the row, answering Escape. Not Enter:
    // a key meant for the article must not stop a run of minutes.
    AcceptAction()->setVisible(false);
    ButtonLayout()->removeWidget(CancelButton());
    // Cancel takes Help's place in the row, and the layout item that held Help is deleted.
    delete ButtonLayout()->replaceWidget(HelpButton(), CancelButton());
    HelpButton()->hide();
    SetDefaultButton(nullptr);
    CancelButton()->setAutoDefault(false);
    CancelButton()->setFocus();

    resize(565, 405);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &TVMIZRunForm::TimerTimer);
    // The timer runs from construction on, so the step line shows "0:00" until m_running is
    // started.
    m_timer->start();
}

TVMIZRunForm::~TVMIZRunForm()
{
    if (m_runner) {
        // Nothing of a run still going reaches this window any more.
        m_runner->SetOnNewLine(nullptr);
        m_runner->SetOnTerminated(nullptr);
        delete m_runner;
        m_runner = nullptr;
    }
}

QString TVMIZRunForm::ProgramPath() const
{
    if (QFileInfo(m_programFile).isAbsolute())
        return m_programFile;
    // Plain concatenation, so m_mizarDir must already end with a separator.
    return m_mizarDir + m_programFile;
}

void TVMIZRunForm::TranslateTexts()
{
    TVURDialogForm::TranslateTexts();
    setWindowTitle(TranslateText(QStringLiteral("<PLK>Mizarzenie<ENU>Mizaring")));
    // Forces ShowStep to redraw in the new language even within the same second.
    m_shownSeconds = -1;
    ShowStep();
    if (m_ended)
        CancelAction()->setText(TranslateText(QStringLiteral("<PLK>Zamknij<ENU>Close")));
}

void TVMIZRunForm::SetStep(int step, int steps)
{
    m_step = step;
    m_steps = steps;
    m_shownSeconds = -1;
    ShowStep();
}

void TVMIZRunForm::SetArticleLines(int lines)
{
    m_progressKind = TVMIZRunProgress::TKind::ArticleLines;
    m_articleLines = lines;
    // The maximum is at least 1, because a 0..0 range would make QProgressBar show a busy
    // indicator.
    m_progressBar->setRange(0, qMax(1, lines));
    m_progressBar->setValue(0);
    m_progressBar->setVisible(lines > 0);
}

void TVMIZRunForm::SetDirectiveProgress()
{
    m_progressKind = TVMIZRunProgress::TKind::Directives;
    m_progressBar->setValue(0);
    m_progressBar->show();
}

void TVMIZRunForm::ShowProgress()
{
    // isVisibleTo ignores whether the dialog itself is shown and tests only whether a progress
    // kind made the bar visible.
    if (!m_progressBar->isVisibleTo(this) || !m_output)
        return;
    const TVMIZRunProgress progress = TVMIZRunProgress::Read(m_output->Lines(), m_progressKind, m_articleLines);
    // When no progress can be read yet, the bar keeps its last range and value.
    if (progress.maximum <= 0)
        return;
    m_progressBar->setRange(0, progress.maximum);
    m_progressBar->setValue(progress.value);
    m_progressBar->setFormat(progress.pass + QStringLiteral("  %p%"));
}

void TVMIZRunForm::ShowStep()
{
    const qint64 seconds = m_running.isValid() ? m_running.elapsed() / 1000 : 0;
    // The timer fires five times a second, but the label is redrawn only when the whole second
    // changes.
    if (seconds == m_shownSeconds)
        return;
    m_shownSeconds = seconds;
    // Minutes and two-digit seconds: 75 s gives "1:15", and 5 s gives "0:05".
    const QString time = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    QString text = TranslateText(QStringLiteral("<PLK>%s, krok %d z %d, %s<ENU>%s, step %d of %d, %s"));
    // The two "%d" are replaced in order, first by the step and then by the step count.
    // FormatArgumentsFromRight fills the "%s" placeholders.
    for (const int number : {m_step, m_steps}) {
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at >= 0)
            text.replace(at, 2, QString::number(number));
    }
    m_stepLabel->setText(FormatArgumentsFromRight(text, {QFileInfo(m_programFile).fileName(), time}));
}

void TVMIZRunForm::FirstIdle()
{
    TVURDialogForm::FirstIdle();
    // Lets the window paint before the process starts.
    QCoreApplication::processEvents();
    // A fresh output for each run; taking its revision keeps the timer from redrawing until new
    // lines come.
    m_output = std::make_unique<TVMIZRunOutput>();
    m_outputMemo->clear();
    m_shownRevision = m_output->Revision();
    if (!m_runner)
        m_runner = new TDosCommand(this);
    m_runner->SetWorkDir(m_workingDirectory);
    m_runner->SetCommand(ProgramPath(), m_arguments);
    m_runner->SetOnNewLine([this](TDosCommand *, const QString &line, TOutputType type) {
        // Only whole lines are kept; other output types are dropped.
        if (type == TOutputType::otEntireLine && m_output)
            m_output->AddLine(line);
    });
    m_runner->SetOnTerminated([this](TDosCommand *, quint32 exitCode) {
        m_exitCode = exitCode;
        m_ended = true;
        // Shows the last lines and the final time before the timer stops.
        TimerTimer();
        m_timer->stop();
        // A cancelled run is never judged and closes with mrCancel.
        const QString failure = m_cancelled || !m_judge ? QString() : m_judge(exitCode);
        if (failure.isEmpty())
            done(m_cancelled ? mrCancel : mrOk);
        else
            ShowFailure(failure);
    });
    // The clock starts just before the process, so the time shown is the run's own time.
    m_running.start();
    m_runner->StartProcess();
}

void TVMIZRunForm::ShowFailure(const QString &text)
{
    m_failureLabel->setText(text);
    m_failureLabel->show();
    CancelAction()->setText(TranslateText(QStringLiteral("<PLK>Zamknij<ENU>Close")));
    // The output ends where the program stopped; the last lines say why.
    m_outputMemo->setFocusPolicy(Qt::StrongFocus);
    CancelButton()->setFocus();
    activateWindow();
}

void TVMIZRunForm::CancelActionExecute()
{
    // After the run ends, the button is Close.
    if (m_ended) {
        done(mrOk);
        return;
    }
    if (!m_runner)
        return;
    m_cancelled = true;
    // The dialog closes only later, when the terminated callback sees m_cancelled.
    m_runner->StopProcess();
}

void TVMIZRunForm::reject()
{
    // The close box: a failure read is closed like a finished run.
    if (m_ended)
        done(mrOk);
    else
        TVURDialogForm::reject();
}

void TVMIZRunForm::TimerTimer()
{
    ShowStep();
    // Refreshed when something changed, so that a user who scrolled back is
    // left reading while the program is silent.
    if (!m_output || m_output->Revision() == m_shownRevision)
        return;
    m_shownRevision = m_output->Revision();
    ShowProgress();
    m_outputMemo->setPlainText(m_output->DisplayText());
    // After a change, both the cursor and the scroll bar go to the last line.
    m_outputMemo->moveCursor(QTextCursor::End);
    m_outputMemo->verticalScrollBar()->setValue(m_outputMemo->verticalScrollBar()->maximum());
    // Paints at once instead of waiting for the event loop.
    m_outputMemo->viewport()->repaint();
}
