/*
 * Records the editing control's macro notifications as a list of steps while in the Recording
 * state and replays them later as one undo action. RecordMacro starts the control's recording and
 * clears earlier steps; Pause and Resume only switch the state, since OnMacroRecord drops
 * notifications unless Recording, and Stop ends the control's recording. Positions and lines are
 * kept relative to the caret when recorded and turned back into absolute values at playback. Every
 * state change goes through SetState, which emits StateChanged only on a real change.
 */
#include "VURMacroRecorder.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstring>

namespace {

// Recorded messages whose lParam is a string to keep.
bool PassesText(unsigned int message)
{
    // For these messages lParam points at a NUL-terminated string, which is copied into the step;
    // any other lParam is kept as an integer.
    return message == QsciScintillaBase::SCI_REPLACESEL || message == QsciScintillaBase::SCI_ADDTEXT
           || message == QsciScintillaBase::SCI_INSERTTEXT || message == QsciScintillaBase::SCI_APPENDTEXT
           || message == QsciScintillaBase::SCI_SEARCHNEXT || message == QsciScintillaBase::SCI_SEARCHPREV;
}

} // namespace

TVURMacroRecorder::TVURMacroRecorder(QsciScintilla *editor)
    : QObject(editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("SynMacroRecorder"));
    // The control sends these notifications only between SCI_STARTRECORD and SCI_STOPRECORD.
    connect(editor, &QsciScintillaBase::SCN_MACRORECORD, this, &TVURMacroRecorder::OnMacroRecord);
}

// The recorder goes with its control, which is already being destroyed then:
// it must not be called any more.
TVURMacroRecorder::~TVURMacroRecorder() = default;

void TVURMacroRecorder::SetState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT StateChanged();
}

void TVURMacroRecorder::RecordMacro()
{
    // Recording starts only from Stopped, and a new recording drops the previous macro.
    if (m_state != State::Stopped || !m_editor)
        return;
    m_steps.clear();
    m_editor->SendScintilla(QsciScintillaBase::SCI_STARTRECORD);
    SetState(State::Recording);
}

void TVURMacroRecorder::Stop()
{
    // Stopped or Playing are left as they are.
    if (m_state != State::Recording && m_state != State::Paused)
        return;
    if (m_editor)
        m_editor->SendScintilla(QsciScintillaBase::SCI_STOPRECORD);
    SetState(State::Stopped);
}

void TVURMacroRecorder::Pause()
{
    // The control keeps recording while paused; OnMacroRecord simply drops what comes.
    if (m_state == State::Recording)
        SetState(State::Paused);
}

void TVURMacroRecorder::Resume()
{
    if (m_state == State::Paused)
        SetState(State::Recording);
}

void TVURMacroRecorder::OnMacroRecord(unsigned int message, unsigned long wParam, void *lParam)
{
    if (m_state != State::Recording)
        return;
    Step step{message, wParam, 0, QByteArray(), false};
    // Told before the control acts: the caret is where the step starts.
    const long caret = m_editor ? m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) : 0;
    // For example, caret 100 and SCI_GOTOPOS 120 store distance 20; replayed with the caret at 50,
    // it goes to 70.
    const long position = long(wParam);
    if (m_editor && (message == QsciScintillaBase::SCI_GOTOPOS
                     || (message == QsciScintillaBase::SCI_INSERTTEXT && position >= 0))) {
        step.relative = true;
        step.distance = position - caret;
    } else if (m_editor && message == QsciScintillaBase::SCI_GOTOLINE) {
        step.relative = true;
        // For a line jump the distance counts lines from the caret's line, not characters.
        step.distance = position - m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                           static_cast<unsigned long>(caret));
    }
    if (PassesText(message) && lParam) {
        // Copied, so the step keeps its text after the caller's buffer is gone.
        step.text = QByteArray(static_cast<const char *>(lParam));
        step.hasText = true;
    } else {
        step.lParam = long(reinterpret_cast<quintptr>(lParam));
    }
    m_steps.append(step);
}

void TVURMacroRecorder::PlaybackMacro()
{
    if (m_state != State::Stopped || m_steps.isEmpty() || !m_editor)
        return;
    SetState(State::Playing);
    // Wrapped so one undo reverts the whole playback.
    m_editor->beginUndoAction();
    // Each step is a copy: the absolute wParam worked out here never replaces the stored distance,
    // so every playback computes it anew.
    for (Step step : std::as_const(m_steps)) {
        if (step.relative) {
            const long caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
            const long from = step.message == QsciScintillaBase::SCI_GOTOLINE
                                  ? m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                            static_cast<unsigned long>(caret))
                                  : caret;
            const long limit = step.message == QsciScintillaBase::SCI_GOTOLINE
                                   ? m_editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1
                                   : m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
            // Clamped into the text; for example caret 5 and distance -20 give 0, and an empty
            // text gives limit 0.
            step.wParam = static_cast<unsigned long>(std::clamp(from + step.distance, 0L, std::max(0L, limit)));
        }
        if (step.hasText)
            m_editor->SendScintilla(step.message, step.wParam, step.text.constData());
        else
            m_editor->SendScintilla(step.message, step.wParam, step.lParam);
    }
    m_editor->endUndoAction();
    SetState(State::Stopped);
}
