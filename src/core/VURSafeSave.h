#pragma once

#include <QByteArray>
#include <QString>

// Saving without ever losing a text: at every instant a file's name holds a
// whole text, the old one or the new one, and the old one is kept as the
// backup before the new one takes its place. Symbolic links are followed,
// so the file they lead to gets the text, and a file keeps its other hard
// links, its owner, group and mode.
namespace VURSafeSave {

// The file a name leads to, symbolic links followed (also when the last
// one leads to a file not yet there); the name itself when it is no link.
QString ResolvedFileName(const QString &name);

// Whether a new file put in place of this one would lose something (another
// hard link than its backup, its owner or its group): then it is written in
// place, once its backup is a copy.
bool MustWriteInPlace(const QString &resolvedName);

// Keeps the file's present content under its backup name: a second link to
// it where the file is replaced by a new one, a copy where it is written in
// place. A missing or empty file leaves an older backup alone. False when
// no whole backup could be made; an older backup is then still whole.
bool KeepBackup(const QString &name);

// Writes the bytes under the name: into a new file in the same folder,
// synced, that then takes the name; or in place where MustWriteInPlace.
// Raises EVURException naming the reason (no space left, quota, size
// limit, access); the file is then as it was.
void WriteFileSafely(const QString &name, const QByteArray &bytes);

} // namespace VURSafeSave
