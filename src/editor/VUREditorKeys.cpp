/*
 * Reduces an editing control's standard command set to caret movement, selection, deletion,
 * clipboard, typing and Cancel, and judges key events against what remains. KeepEditingKeys clears
 * the keys of every command outside the IsEditingCommand list; IsControlKey asks the command set
 * as it stands, so after that trim it answers only for the kept keys. KeyOf turns an event into
 * the combination shortcuts use, and IsStrayChord joins it with IsControlKey to find chords that
 * must not be typed.
 */
#include "VUREditorKeys.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

namespace VUREditorKeys {

namespace {

bool IsEditingCommand(QsciCommand::Command command)
{
    // Every command not listed here reaches the default and loses both of its keys.
    switch (command) {
    case QsciCommand::LineDown:
    case QsciCommand::LineDownExtend:
    case QsciCommand::LineDownRectExtend:
    case QsciCommand::LineScrollDown:
    case QsciCommand::LineUp:
    case QsciCommand::LineUpExtend:
    case QsciCommand::LineUpRectExtend:
    case QsciCommand::LineScrollUp:
    case QsciCommand::ParaDown:
    case QsciCommand::ParaDownExtend:
    case QsciCommand::ParaUp:
    case QsciCommand::ParaUpExtend:
    case QsciCommand::CharLeft:
    case QsciCommand::CharLeftExtend:
    case QsciCommand::CharLeftRectExtend:
    case QsciCommand::CharRight:
    case QsciCommand::CharRightExtend:
    case QsciCommand::CharRightRectExtend:
    case QsciCommand::WordLeft:
    case QsciCommand::WordLeftExtend:
    case QsciCommand::WordRight:
    case QsciCommand::WordRightExtend:
    case QsciCommand::WordLeftEnd:
    case QsciCommand::WordLeftEndExtend:
    case QsciCommand::WordRightEnd:
    case QsciCommand::WordRightEndExtend:
    case QsciCommand::WordPartLeft:
    case QsciCommand::WordPartLeftExtend:
    case QsciCommand::WordPartRight:
    case QsciCommand::WordPartRightExtend:
    case QsciCommand::Home:
    case QsciCommand::HomeExtend:
    case QsciCommand::HomeRectExtend:
    case QsciCommand::HomeDisplay:
    case QsciCommand::HomeDisplayExtend:
    case QsciCommand::HomeWrap:
    case QsciCommand::HomeWrapExtend:
    case QsciCommand::VCHome:
    case QsciCommand::VCHomeExtend:
    case QsciCommand::VCHomeRectExtend:
    case QsciCommand::VCHomeWrap:
    case QsciCommand::VCHomeWrapExtend:
    case QsciCommand::LineEnd:
    case QsciCommand::LineEndExtend:
    case QsciCommand::LineEndRectExtend:
    case QsciCommand::LineEndDisplay:
    case QsciCommand::LineEndDisplayExtend:
    case QsciCommand::LineEndWrap:
    case QsciCommand::LineEndWrapExtend:
    case QsciCommand::DocumentStart:
    case QsciCommand::DocumentStartExtend:
    case QsciCommand::DocumentEnd:
    case QsciCommand::DocumentEndExtend:
    case QsciCommand::PageUp:
    case QsciCommand::PageUpExtend:
    case QsciCommand::PageUpRectExtend:
    case QsciCommand::PageDown:
    case QsciCommand::PageDownExtend:
    case QsciCommand::PageDownRectExtend:
    case QsciCommand::StutteredPageUp:
    case QsciCommand::StutteredPageUpExtend:
    case QsciCommand::StutteredPageDown:
    case QsciCommand::StutteredPageDownExtend:
    case QsciCommand::Delete:
    case QsciCommand::DeleteBack:
    case QsciCommand::DeleteBackNotLine:
    case QsciCommand::DeleteWordLeft:
    case QsciCommand::DeleteWordRight:
    case QsciCommand::SelectionCut:
    case QsciCommand::SelectionCopy:
    case QsciCommand::Paste:
    case QsciCommand::EditToggleOvertype:
    case QsciCommand::Newline:
    case QsciCommand::Tab:
    case QsciCommand::Backtab:
    case QsciCommand::Cancel:
        return true;
    default:
        return false;
    }
}

} // namespace

void KeepEditingKeys(QsciScintilla *editor)
{
    for (QsciCommand *command : editor->standardCommands()->commands()) {
        if (IsEditingCommand(command->command()))
            continue;
        // Zero leaves the command without a key; the command itself stays in the set.
        command->setKey(0);
        command->setAlternateKey(0);
    }
}

QKeyCombination KeyOf(const QKeyEvent &event)
{
    // The keypad flag is dropped so a keypad key matches the same binding as its main key, for
    // example Ctrl with keypad 5 becomes Ctrl+5.
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
}

bool IsControlKey(const QsciScintilla *editor, QKeyCombination key)
{
    // boundTo gives the command bound to the key, or null when none is.
    return editor->standardCommands()->boundTo(key.toCombined()) != nullptr;
}

bool IsStrayChord(const QsciScintilla *editor, const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Ctrl+Alt together is AltGr on some systems: it types letters.
    if (!(control != alt || (modifiers & Qt::MetaModifier)))
        return false;
    // A chord the command set binds is the control's own; an unbound one, such as Ctrl+0, is
    // stray.
    return !IsControlKey(editor, KeyOf(event));
}

} // namespace VUREditorKeys
