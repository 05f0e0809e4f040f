#pragma once

#include <QString>
#include <QStringList>

class QProcess;
class QWidget;

// Running programs, opening documents and addresses with the desktop's
// default handler, and file-type associations in the user's XDG folders.
namespace VURShell {

enum class RunOutcome { Exited, FailedToStart, Crashed };

// Starts a program hidden (its input and output are the null device) in
// the folder; the caller waits for it.
void StartHidden(QProcess &process, const QString &directory, const QString &program, const QStringList &arguments);

// Starts the program with its arguments in the directory (no shell, no
// splitting), hidden (its input and output are the null device), waits
// without a time limit and returns its exit code, or -1 when it could not
// be started or did not exit normally.
int RunAndWait(const QString &directory, const QString &program, const QStringList &arguments,
               RunOutcome *outcome = nullptr);

// Opens a file, a web address (with or without a scheme) or a "mailto:"
// address in the user's default program. The result is only informative.
bool ShellOpen(QWidget *owner, const QString &fileOrAddress, const QString &parameters = QString());

// Associates files ending in ext (".miz") with program as the document type
// `type`: a MIME type (only where the desktop names none; otherwise the
// desktop's type is used), a desktop entry and the default-application
// entry. Failures are passed over silently.
void RegisterExtension(const QString &ext, const QString &type, const QString &description,
                       const QString &program, const QString &icon);
// Takes the program off every type of ext; a registration made by a system
// package is undone for the user by a removed association. An empty
// program means this program's own path.
void UnregisterExtension(const QString &ext, const QString &program = QString());
// The Exec line of the desktop entry that opens files ending in ext; empty
// when no program opens them.
QString GetAssociatedCommand(const QString &ext);

// The MIME type the desktop already gives files ending in ext, leaving out
// the types this program defines; empty when it names none.
QString DesktopMimeType(const QString &ext);
// At start: registers each extension that no program opens and the desktop
// does not name; an extension the desktop names that an earlier version
// defined a type for is given back. True when anything changed.
bool RegisterUnclaimedExtensions(const QStringList &extensions, const QString &program);

// Brings the desktop's MIME and application caches in step with the files
// the two calls above wrote; run once after a batch of them. The tools are
// optional.
void RefreshDesktopCaches();

// The MIME type name used for a document type ("VUR.miz" ->
// "application/x-vur.miz") and the file names written for it.
QString MimeTypeForDocumentType(const QString &type);
QString MimePackageFileName(const QString &ext);
QString DesktopEntryId(const QString &program);
QString DesktopExecCommand(const QString &program);

} // namespace VURShell
