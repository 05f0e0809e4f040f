/*
 * Lets the program open files by extension on freedesktop desktops. For an extension the MIME
 * database has no type for, it writes a shared-mime-info package defining one in the user's data
 * folder. It also writes a hidden desktop entry that starts the program, and makes that entry the
 * default and first added opener in the user's mimeapps.list. UnregisterExtension undoes these
 * changes, and for entries that system packages install it adds them to the user's removed
 * associations. GetAssociatedCommand reads the same lists, caches and entries to find an
 * extension's opener. RefreshDesktopCaches runs the desktop's update tools over the user's mime
 * and applications folders. Hidden process runs and URL opening complete the set.
 */
#include "VURShell.h"

#include "VURKeyFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace VURShell {

namespace {

const QString kDefaultGroup = QStringLiteral("Default Applications");
const QString kAddedGroup = QStringLiteral("Added Associations");
const QString kEntryGroup = QStringLiteral("Desktop Entry");
const QString kRemovedGroup = QStringLiteral("Removed Associations");
// The namespace WriteMimePackage declares on the package's root element.
const QString kMimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
// The types this program defines for extensions the desktop does not name.
const QLatin1String kOwnTypePrefix("application/x-vur.");

// The user's writable data folder (with Qt on Linux, normally ~/.local/share), which holds the
// mime packages and desktop entries written here.
QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString ConfigHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString UserMimeAppsList()
{
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}

QString UserDesktopEntry(const QString &id)
{
    return DataHome() + QStringLiteral("/applications/") + id;
}

// An empty program means the running executable, so callers may pass nothing.
QString OwnProgram(const QString &program)
{
    return program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
}

// mimeapps.list files in the order the freedesktop specification reads them.
QStringList MimeAppsLists()
{
    // Qt lists the user's writable folder first in each location list, so the user's mimeapps.list
    // comes before system ones; OpenerOf relies on this order.
    QStringList lists;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists.append(dir + QStringLiteral("/mimeapps.list"));
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        lists.append(dir + QStringLiteral("/applications/mimeapps.list"));
    return lists;
}

// The first data folder holding a regular file under that id wins, so a user's entry hides a
// system one of the same name.
QString FindDesktopEntry(const QString &id)
{
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = dir + QStringLiteral("/applications/") + id;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// The MIME type our own package gives ext, empty when there is none.
QString RegisteredMimeType(const QString &ext)
{
    QFile file(MimePackageFileName(ext));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader reader(&file);
    // readNextStartElement enters mime-info's children on the next turn, so the first mime-type's
    // type attribute is returned; any other element is skipped whole. A missing or unreadable
    // package gives an empty string.
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("mime-info"))
            continue;
        if (reader.name() == QLatin1String("mime-type"))
            return reader.attributes().value(QLatin1String("type")).toString();
        reader.skipCurrentElement();
    }
    return QString();
}

// The types whose openers open files ending in ext, the likeliest first:
// the program's own, the desktop's, and where the desktop names none the
// name a system package of this program gives it (a database read before
// the package came may not know it yet).
QStringList MimeTypesOfExtension(const QString &ext)
{
    QStringList types;
    const QString own = RegisteredMimeType(ext);
    if (!own.isEmpty())
        types.append(own);
    const QMimeType known = QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + ext,
                                                            QMimeDatabase::MatchExtension);
    if (known.isValid() && !known.isDefault() && !types.contains(known.name()))
        types.append(known.name());
    // For ".abc" this is "application/x-vur.abc", the name RegisterExtension would define.
    const QString packaged = MimeTypeForDocumentType(QStringLiteral("VUR") + ext);
    if (DesktopMimeType(ext).isEmpty() && !types.contains(packaged))
        types.append(packaged);
    return types;
}

// Returns false when the folder or the file cannot be created or the write is not committed. The
// text is built by hand with each inserted value HTML-escaped, and the type is declared a kind of
// text/plain with the glob "*" + ext.
bool WriteMimePackage(const QString &ext, const QString &mimeType, const QString &comment,
                      const QString &icon)
{
    const QString fileName = MimePackageFileName(ext);
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return false;
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mime-info xmlns=\"")
                  + kMimeNamespace + QStringLiteral("\">\n  <mime-type type=\"")
                  + mimeType.toHtmlEscaped() + QStringLiteral("\">\n    <comment>")
                  + comment.toHtmlEscaped() + QStringLiteral("</comment>\n");
    if (!icon.isEmpty())
        xml += QStringLiteral("    <icon name=\"") + icon.toHtmlEscaped() + QStringLiteral("\"/>\n");
    xml += QStringLiteral("    <sub-class-of type=\"text/plain\"/>\n    <glob pattern=\"*")
           + ext.toHtmlEscaped() + QStringLiteral("\"/>\n  </mime-type>\n</mime-info>\n");
    // QSaveFile keeps any older package whole until commit replaces it.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(xml.toUtf8());
    return file.commit();
}


// Only the user's own entry is changed, and nothing happens when it cannot be loaded. removeAll
// before append keeps the type listed once. An entry left with no types is deleted rather than
// saved.
void SetMimeTypeInEntry(const QString &id, const QString &mimeType, bool present)
{
    const QString path = UserDesktopEntry(id);
    TVURKeyFile entry;
    if (!entry.Load(path))
        return;
    QStringList types = TVURKeyFile::SplitList(entry.Value(kEntryGroup, QStringLiteral("MimeType")));
    types.removeAll(mimeType);
    if (present)
        types.append(mimeType);
    if (types.isEmpty()) {
        QFile::remove(path);
        return;
    }
    entry.SetValue(kEntryGroup, QStringLiteral("MimeType"), TVURKeyFile::JoinList(types));
    entry.Save(path);
}

// Takes the program's entry off the type in the user's lists and entry.
void ForgetType(const QString &id, const QString &mimeType)
{
    TVURKeyFile apps;
    if (apps.Load(UserMimeAppsList())) {
        // The default key is removed only when it names this entry, so another program's default
        // stays. The whole key goes, though, including any other ids it lists.
        if (TVURKeyFile::SplitList(apps.Value(kDefaultGroup, mimeType)).contains(id))
            apps.RemoveKey(kDefaultGroup, mimeType);
        QStringList added = TVURKeyFile::SplitList(apps.Value(kAddedGroup, mimeType));
        if (added.removeAll(id) > 0) {
            if (added.isEmpty())
                apps.RemoveKey(kAddedGroup, mimeType);
            else
                apps.SetValue(kAddedGroup, mimeType, TVURKeyFile::JoinList(added));
        }
        // Saved only after a successful load: with no user list there is nothing to forget.
        apps.Save(UserMimeAppsList());
    }
    SetMimeTypeInEntry(id, mimeType, false);
}

// Adds the entries to, or takes them from, the user's removed associations
// of the type.
void SetRemovedAssociations(const QString &mimeType, const QStringList &ids, bool removed)
{
    TVURKeyFile apps;
    // The load result is ignored, so a missing user list is created by the save below.
    apps.Load(UserMimeAppsList());
    QStringList listed = TVURKeyFile::SplitList(apps.Value(kRemovedGroup, mimeType));
    const QStringList before = listed;
    for (const QString &id : ids) {
        listed.removeAll(id);
        if (removed)
            listed.append(id);
    }
    // Nothing is written when no id was added or removed, so the user's list is left untouched.
    if (listed == before)
        return;
    if (listed.isEmpty())
        apps.RemoveKey(kRemovedGroup, mimeType);
    else
        apps.SetValue(kRemovedGroup, mimeType, TVURKeyFile::JoinList(listed));
    apps.Save(UserMimeAppsList());
}

// Whether a desktop entry starts this program (by its id, or by the program
// its Exec line names, as a system package installs it).
bool IsOwnEntry(const QString &id, const QString &program)
{
    // First the id this program's own entry gets; otherwise the entry's Exec command is compared
    // by file name, so any install path counts.
    if (id == DesktopEntryId(program))
        return true;
    const QString path = FindDesktopEntry(id);
    if (path.isEmpty())
        return false;
    TVURKeyFile entry;
    entry.Load(path);
    const QString exec = TVURKeyFile::UnescapeValue(entry.Value(kEntryGroup, QStringLiteral("Exec")));
    // Takes the first space-separated word with its quotes removed: Exec "\"/usr/bin/editor\" %f"
    // gives "/usr/bin/editor", compared as "editor".
    const QString command = exec.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"'));
    return !command.isEmpty() && QFileInfo(command).fileName() == QFileInfo(OwnProgram(program)).fileName();
}

// Entries of this program that open the type by the system's lists and
// caches, outside the user's own folders.
QStringList SystemOwnEntries(const QString &mimeType, const QString &program)
{
    // The user's own config and data folders are skipped; changes there go through ForgetType
    // instead.
    QStringList sources;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        if (dir != ConfigHome())
            sources.append(dir + QStringLiteral("/mimeapps.list"));
    }
    QStringList ids;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (dir == DataHome())
            continue;
        TVURKeyFile apps;
        if (apps.Load(dir + QStringLiteral("/applications/mimeapps.list"))) {
            ids += TVURKeyFile::SplitList(apps.Value(kDefaultGroup, mimeType));
            ids += TVURKeyFile::SplitList(apps.Value(kAddedGroup, mimeType));
        }
        TVURKeyFile cache;
        if (cache.Load(dir + QStringLiteral("/applications/mimeinfo.cache")))
            ids += TVURKeyFile::SplitList(cache.Value(QStringLiteral("MIME Cache"), mimeType));
    }
    for (const QString &list : sources) {
        TVURKeyFile apps;
        if (apps.Load(list)) {
            ids += TVURKeyFile::SplitList(apps.Value(kDefaultGroup, mimeType));
            ids += TVURKeyFile::SplitList(apps.Value(kAddedGroup, mimeType));
        }
    }
    // The result lists each own id once, in the order met.
    QStringList own;
    for (const QString &id : std::as_const(ids)) {
        if (!own.contains(id) && IsOwnEntry(id, program))
            own.append(id);
    }
    return own;
}

// The Exec line of the program that opens the type: the defaults, then the
// added associations, then the desktop's cache, less removed associations.
QString OpenerOf(const QString &mimeType)
{
    // Every list's defaults come before any list's added associations, and both before the desktop
    // caches, so a default anywhere outranks an added entry.
    QStringList candidates;
    for (const QString &list : MimeAppsLists()) {
        TVURKeyFile apps;
        if (apps.Load(list))
            candidates += TVURKeyFile::SplitList(apps.Value(kDefaultGroup, mimeType));
    }
    for (const QString &list : MimeAppsLists()) {
        TVURKeyFile apps;
        if (apps.Load(list))
            candidates += TVURKeyFile::SplitList(apps.Value(kAddedGroup, mimeType));
    }
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        TVURKeyFile cache;
        if (cache.Load(dir + QStringLiteral("/applications/mimeinfo.cache")))
            candidates += TVURKeyFile::SplitList(cache.Value(QStringLiteral("MIME Cache"), mimeType));
    }
    // Removed associations from every list apply to all candidates, whichever list named them.
    QStringList removed;
    for (const QString &list : MimeAppsLists()) {
        TVURKeyFile apps;
        if (apps.Load(list))
            removed += TVURKeyFile::SplitList(apps.Value(kRemovedGroup, mimeType));
    }
    for (const QString &id : std::as_const(candidates)) {
        if (removed.contains(id))
            continue;
        const QString path = FindDesktopEntry(id);
        if (path.isEmpty())
            continue;
        TVURKeyFile entry;
        entry.Load(path);
        // Returns the raw Exec line with its field codes such as %f still in it; entries with no
        // Exec line are passed over.
        const QString exec = TVURKeyFile::UnescapeValue(entry.Value(kEntryGroup, QStringLiteral("Exec")));
        if (!exec.isEmpty())
            return exec;
    }
    return QString();
}

} // namespace

// Returns empty for anything but a dot and at least one more character. Types with kOwnTypePrefix
// are skipped, so a type this program defined is never taken for the desktop's.
QString DesktopMimeType(const QString &ext)
{
    if (!ext.startsWith(QLatin1Char('.')) || ext.size() < 2)
        return QString();
    for (const QMimeType &type : QMimeDatabase().mimeTypesForFileName(QStringLiteral("file") + ext)) {
        if (type.isValid() && !type.isDefault() && !type.name().startsWith(kOwnTypePrefix))
            return type.name();
    }
    return QString();
}

// For each extension, either gives a desktop type back or registers a type of its own when nothing
// opens the extension yet. Returns whether anything on disk may have changed.
bool RegisterUnclaimedExtensions(const QStringList &extensions, const QString &program)
{
    bool changed = false;
    for (const QString &ext : extensions) {
        if (!DesktopMimeType(ext).isEmpty()) {
            // An earlier version defined its own type over the desktop's;
            // the desktop's type is given back.
            if (QFile::exists(MimePackageFileName(ext))) {
                UnregisterExtension(ext, program);
                changed = true;
            }
            continue;
        }
        // An extension another program already opens is left alone.
        if (!GetAssociatedCommand(ext).isEmpty())
            continue;
        // Type "VUR" + ext becomes "application/x-vur.<ext>" through MimeTypeForDocumentType. The
        // empty description and icon fall back to that type name and the program's base name.
        RegisterExtension(ext, QStringLiteral("VUR") + ext, QString(), program, QString());
        changed = true;
    }
    return changed;
}

// Each tool runs only when it is found on the search path and its folder exists. A run that takes
// over 10 seconds is killed and given another second to end. Output is merged and never read.
void RefreshDesktopCaches()
{
    const struct
    {
        const char *tool;
        const char *folder;
    } caches[] = {{"update-mime-database", "/mime"}, {"update-desktop-database", "/applications"}};
    for (const auto &cache : caches) {
        const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(cache.tool));
        const QString folder = DataHome() + QString::fromLatin1(cache.folder);
        if (tool.isEmpty() || !QFileInfo(folder).isDir())
            continue;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, {folder});
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(1000);
    }
}

// Starts without waiting; any failure to start is for the caller to check on process.
void StartHidden(QProcess &process, const QString &directory, const QString &program, const QStringList &arguments)
{
    process.setWorkingDirectory(directory);
    // Nothing to read from it and nothing for it to read.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
}

// Waits with no time limit. Returns -1 both when the program cannot start and when it crashes, so
// outcome is the only way to tell these apart from an exit code.
int RunAndWait(const QString &directory, const QString &program, const QStringList &arguments,
               RunOutcome *outcome)
{
    QProcess process;
    StartHidden(process, directory, program, arguments);
    if (!process.waitForStarted(-1)) {
        if (outcome)
            *outcome = RunOutcome::FailedToStart;
        return -1;
    }
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) {
        if (outcome)
            *outcome = RunOutcome::Crashed;
        return -1;
    }
    if (outcome)
        *outcome = RunOutcome::Exited;
    return process.exitCode();
}

bool ShellOpen(QWidget *, const QString &fileOrAddress, const QString &parameters)
{
    QUrl url;
    const QFileInfo file(fileOrAddress);
    // A text with a scheme or mailto: is taken as it stands. An absolute path, or a relative one
    // that exists, becomes a file URL. Anything else is left to QUrl::fromUserInput, which
    // accepts, for example, a web address without a scheme.
    if (fileOrAddress.contains(QLatin1String("://")) || fileOrAddress.startsWith(QLatin1String("mailto:")))
        url = QUrl(fileOrAddress);
    else if (file.isAbsolute() || file.exists())
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    else
        url = QUrl::fromUserInput(fileOrAddress);
    // Parameters become the query only of a non-file URL that has none of its own; a local file
    // gets no parameters.
    if (!parameters.isEmpty() && url.query().isEmpty() && !url.isLocalFile())
        url.setQuery(parameters);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

// Lowercases the type and turns each character other than a-z, 0-9, '.', '-', '+' and '_' into
// '-': "VUR.My Ext" gives "application/x-vur.my-ext".
QString MimeTypeForDocumentType(const QString &type)
{
    QString subtype;
    for (const QChar c : type.toLower()) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                             || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
                             || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('_');
        subtype += allowed ? c : QLatin1Char('-');
    }
    return QStringLiteral("application/x-") + subtype;
}

QString MimePackageFileName(const QString &ext)
{
    QString name = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
    // Drops the leading dot and turns '/' into '_' so the name stays one file in the packages
    // folder: ".abc" gives vur-extension-abc.xml.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return DataHome() + QStringLiteral("/mime/packages/vur-extension-") + name + QStringLiteral(".xml");
}

// The entry's id comes from the program's file name alone: "/opt/x/editor" gives
// "vur-editor.desktop".
QString DesktopEntryId(const QString &program)
{
    return QStringLiteral("vur-") + QFileInfo(OwnProgram(program)).fileName() + QStringLiteral(".desktop");
}

QString DesktopExecCommand(const QString &program)
{
    // Desktop-entry quoting: inside double quotes, escape " ` $ and \ .
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // Quotes the whole path so spaces survive; %f is the desktop-entry code for one file. "/opt/my
    // app/ed" gives "\"/opt/my app/ed\" %f".
    return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

// Registers the program as the default opener for ext. Invalid extensions and an empty type are
// ignored, and failures to write are not reported.
void RegisterExtension(const QString &ext, const QString &type, const QString &description,
                       const QString &program, const QString &icon)
{
    if (!ext.startsWith(QLatin1Char('.')) || ext.size() < 2 || type.isEmpty())
        return;
    const QString path = OwnProgram(program);
    // Without an icon, the program's file name up to its last dot is used as the icon name.
    const QString iconName = icon.isEmpty() ? QFileInfo(path).completeBaseName() : icon;
    // A type the desktop already names is never defined again: the program
    // joins the programs that open it.
    const QString desktopType = DesktopMimeType(ext);
    const QString mimeType = desktopType.isEmpty() ? MimeTypeForDocumentType(type) : desktopType;
    if (desktopType.isEmpty()) {
        WriteMimePackage(ext, mimeType, description.isEmpty() ? type : description, iconName);
    } else {
        // The type this program defined earlier over the desktop's is read before its package is
        // deleted, so its entry and list records can be taken off too.
        const QString stale = RegisteredMimeType(ext);
        QFile::remove(MimePackageFileName(ext));
        if (!stale.isEmpty())
            ForgetType(DesktopEntryId(path), stale);
    }

    const QString id = DesktopEntryId(path);
    const QString entryPath = UserDesktopEntry(id);
    TVURKeyFile entry;
    // Loading an existing entry keeps the types it already lists. When the file is missing, a new
    // entry is built from the fields set below.
    entry.Load(entryPath);
    entry.SetValue(kEntryGroup, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.SetValue(kEntryGroup, QStringLiteral("Name"), TVURKeyFile::EscapeValue(QFileInfo(path).fileName()));
    // Two quoting layers: the desktop-entry quoting of DesktopExecCommand, then key-file escaping,
    // which IsOwnEntry and OpenerOf undo with UnescapeValue.
    entry.SetValue(kEntryGroup, QStringLiteral("Exec"), TVURKeyFile::EscapeValue(DesktopExecCommand(path)));
    entry.SetValue(kEntryGroup, QStringLiteral("Icon"), TVURKeyFile::EscapeValue(iconName));
    entry.SetValue(kEntryGroup, QStringLiteral("Terminal"), QStringLiteral("false"));
    // Keeps the entry out of application menus while still letting it open files.
    entry.SetValue(kEntryGroup, QStringLiteral("NoDisplay"), QStringLiteral("true"));
    QStringList types = TVURKeyFile::SplitList(entry.Value(kEntryGroup, QStringLiteral("MimeType")));
    if (!types.contains(mimeType))
        types.append(mimeType);
    entry.SetValue(kEntryGroup, QStringLiteral("MimeType"), TVURKeyFile::JoinList(types));
    const bool entryWritten = entry.Save(entryPath);

    // The user's lists must not name an entry that was not written.
    if (entryWritten) {
        TVURKeyFile apps;
        apps.Load(UserMimeAppsList());
        // The default is replaced outright, so any other program's default for this type is
        // dropped.
        apps.SetValue(kDefaultGroup, mimeType, id + QLatin1Char(';'));
        QStringList added = TVURKeyFile::SplitList(apps.Value(kAddedGroup, mimeType));
        added.removeAll(id);
        // Moved to the front of the added list, so this entry leads it even when it was already
        // listed.
        added.prepend(id);
        apps.SetValue(kAddedGroup, mimeType, TVURKeyFile::JoinList(added));
        apps.Save(UserMimeAppsList());
        // What an earlier Unregister took from a system registration.
        SetRemovedAssociations(mimeType, SystemOwnEntries(mimeType, path), false);
    }
}

// Takes ext from every type it may have in the user's files. Nothing is removed from system files:
// system entries of the program are added to the user's removed associations instead.
void UnregisterExtension(const QString &ext, const QString &program)
{
    if (!ext.startsWith(QLatin1Char('.')) || ext.size() < 2)
        return;
    const QString id = DesktopEntryId(program);
    // Every type the extension has: the program's own, the desktop's, and
    // one a system package of this program defines.
    QStringList types;
    const QString own = RegisteredMimeType(ext);
    if (!own.isEmpty())
        types.append(own);
    // Always added, since a system package of this program may define this name even when no
    // package of ours exists.
    const QString packaged = MimeTypeForDocumentType(QStringLiteral("VUR") + ext);
    if (!types.contains(packaged))
        types.append(packaged);
    QFile::remove(MimePackageFileName(ext));
    // Read after the package is deleted; the database may still report our own type until its
    // caches are refreshed, and contains keeps each type once.
    for (const QMimeType &type : QMimeDatabase().mimeTypesForFileName(QStringLiteral("file") + ext)) {
        if (type.isValid() && !type.isDefault() && !types.contains(type.name()))
            types.append(type.name());
    }
    for (const QString &mimeType : std::as_const(types)) {
        ForgetType(id, mimeType);
        // A system package's registration stays in its files; the user's
        // removed associations take it back, and Register undoes that.
        SetRemovedAssociations(mimeType, SystemOwnEntries(mimeType, program), true);
    }
}

QString GetAssociatedCommand(const QString &ext)
{
    if (!ext.startsWith(QLatin1Char('.')) || ext.size() < 2)
        return QString();
    // Takes the first of the extension's types, in MimeTypesOfExtension's order, that has an
    // opener; an invalid extension or no opener gives an empty string.
    for (const QString &mimeType : MimeTypesOfExtension(ext)) {
        const QString command = OpenerOf(mimeType);
        if (!command.isEmpty())
            return command;
    }
    return QString();
}

} // namespace VURShell
