#pragma once

#include <QKeyCombination>

class QKeyEvent;
class QsciScintilla;

// The keys an editing control keeps for itself. The program's own table of
// keys holds everywhere else: the control only moves the caret, extends the
// selection, types, deletes one character or word, and keeps the common
// clipboard keys of the desktop (Shift+Delete, Ctrl+Insert, Shift+Insert).
namespace VUREditorKeys {

// Removes every other binding of the control's key map (line cut, line
// transpose, duplicate, case changes, zoom and the like).
void KeepEditingKeys(QsciScintilla *editor);

// Whether the control's key map binds the key.
bool IsControlKey(const QsciScintilla *editor, QKeyCombination key);

// The key of an event as shortcuts spell it (keypad keys as their main keys).
QKeyCombination KeyOf(const QKeyEvent &event);

// A key with Ctrl, Alt or Meta that the control does not bind: it must not be
// typed into the text (Ctrl+0 is no "0").
bool IsStrayChord(const QsciScintilla *editor, const QKeyEvent &event);

} // namespace VUREditorKeys
