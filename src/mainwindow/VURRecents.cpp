/*
 * A most-recently-used file list. TVURRecents_List owns its entries in order, newest at index 0,
 * and finds them by a comparable form of their name. The handler moves a name to the front on
 * every open or close, marks it open or closed, and keeps at most kCapacity entries. Menus list
 * only the entries not marked open, and add commands that prune or empty the list after asking the
 * user. Settings store a Count and the keys File0 up to File(Count-1) under a Recents section;
 * names that no file could have are dropped on load.
 */
#include "VURRecents.h"

#include "VURFiles.h"
#include "VURForm.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

// Both sides pass through ComparableFileName, so two spellings with the same comparable form count
// as one file. Returns the first match, or -1 if there is none.
int TVURRecents_List::IndexOf(const QString &fileName) const
{
    const QString wanted = VURFiles::ComparableFileName(fileName);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (VURFiles::ComparableFileName(m_entries[i]->FileName()) == wanted)
            return int(i);
    }
    return -1;
}

// index must lie between 0 and Count; the list takes ownership of the entry.
void TVURRecents_List::Insert(int index, std::unique_ptr<TVURRecents_File> entry)
{
    m_entries.insert(m_entries.begin() + index, std::move(entry));
}

void TVURRecents_List::Append(std::unique_ptr<TVURRecents_File> entry)
{
    m_entries.push_back(std::move(entry));
}

void TVURRecents_List::Delete(int index)
{
    m_entries.erase(m_entries.begin() + index);
}

// After the erase, every index above from drops by one, and to counts in the shortened list. For
// example, Move(3, 0) brings the fourth entry to the front and shifts the first three back by one.
void TVURRecents_List::Move(int from, int to)
{
    std::unique_ptr<TVURRecents_File> entry = std::move(m_entries[size_t(from)]);
    m_entries.erase(m_entries.begin() + from);
    m_entries.insert(m_entries.begin() + to, std::move(entry));
}

// An empty name is ignored. Any other name is made absolute and cleaned; for example, "a/../b.txt"
// with current directory "/work" becomes "/work/b.txt".
void TVURRecents_Handler::AddEntry(const QString &name)
{
    if (name.isEmpty())
        return;
    QString fullName = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    if (fullName.isEmpty())
        fullName = name;
    const int found = m_list.IndexOf(fullName);
    if (found < 0) {
        m_list.Insert(0, std::make_unique<TVURRecents_File>(fullName));
        // A new name pushes the oldest entries out; a full list that gains one entry loses its
        // last one.
        while (m_list.Count() > kCapacity)
            m_list.Delete(m_list.Count() - 1);
        return;
    }
    // A known file keeps its entry but takes the new spelling and moves to the front.
    m_list.At(found)->SetFileName(fullName);
    m_list.Move(found, 0);
}

// After AddEntry the named file sits at index 0, so At(0) is that file. The empty-name check
// matters because AddEntry does nothing for an empty name, and At(0) would then be some other
// file.
void TVURRecents_Handler::NoteOpened(const QString &name)
{
    AddEntry(name);
    if (!name.isEmpty() && m_list.Count() > 0)
        m_list.At(0)->SetOpen(true);
}

// Marking the file closed brings it back into the menus that BuildMenu builds.
void TVURRecents_Handler::NoteClosed(const QString &name)
{
    AddEntry(name);
    if (!name.isEmpty() && m_list.Count() > 0)
        m_list.At(0)->SetOpen(false);
}

void TVURRecents_Handler::ClearAll()
{
    m_list.Clear();
}

void TVURRecents_Handler::RemoveObsolete()
{
    // The loop runs backwards so that each deletion shifts only entries already checked.
    for (int i = m_list.Count() - 1; i >= 0; --i) {
        if (!QFileInfo::exists(m_list.At(i)->FileName()))
            m_list.Delete(i);
    }
}

// The path is shown relative to the current directory, while the hint keeps the full name.
QString TVURRecents_Handler::DisplayName(const TVURRecents_File &entry)
{
    return VURFiles::RelativeToCurrentDir(entry.FileName());
}

QString TVURRecents_Handler::EntryHint(const TVURRecents_File &entry)
{
    return TranslateText(QStringLiteral("<PLK>Otwiera plik %s<ENU>Opens file %s")).replace(QStringLiteral("%s"),
                                                                                            entry.FileName());
}

// Letters are given only to the shown entries, in order from kFirstLetter, so open files leave no
// gap; with entry 1 open, entries 0 and 2 get the first and second letters. Each click handler
// holds its own copy of the file name.
void TVURRecents_Handler::BuildMenu(QMenu *menu, const ClickHandler &click)
{
    menu->clear();
    int shown = 0;
    for (int i = 0; i < m_list.Count(); ++i) {
        const TVURRecents_File &entry = *m_list.At(i);
        if (entry.IsOpen())
            continue;
        const QChar letter = QLatin1Char(char(kFirstLetter + shown));
        ++shown;
        QAction *action = menu->addAction(QStringLiteral("&") + letter + QStringLiteral("    ") + DisplayName(entry));
        const QString hint = EntryHint(entry);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setData(entry.FileName());
        // A missing file still gets an entry, but it is disabled.
        action->setEnabled(!entry.FileName().isEmpty() && QFileInfo::exists(entry.FileName()));
        const QString fileName = entry.FileName();
        QObject::connect(action, &QAction::triggered, menu, [click, fileName] {
            if (click)
                click(fileName);
        });
    }
    // Here the tooltip and the status text are the same whole hint; it is not split at "|".
    const auto addCommand = [menu](const char *caption, const char *hint, const std::function<void()> &handler) {
        QAction *action = menu->addAction(TranslateText(QString::fromUtf8(caption)));
        action->setToolTip(TranslateText(QString::fromUtf8(hint)));
        action->setStatusTip(action->toolTip());
        QObject::connect(action, &QAction::triggered, menu, handler);
        return action;
    };
    // The two Remove commands appear only when at least one entry is shown. When every entry is
    // open, only the disabled placeholder appears.
    if (shown > 0) {
        menu->addSeparator();
        addCommand("<PLK>Usuń nieaktualne...<ENU>Remove obsolete...",
                   "<PLK>Usuń nieaktualne elementy listy - te, które już nie wskazują na istniejące pliki<ENU>Remove "
                   "obsolete entries from the list - these, that do not point to files anymore",
                   [this] {
                       if (AskYesNo(QStringLiteral("<PLK>Usunąć nieaktualne pliki z listy ostatnio "
                                                   "używanych?<ENU>Remove obsolete recent file entries?"))
                           == VURMessageBox::IdYes)
                           RemoveObsolete();
                   });
        addCommand("<PLK>Usuń wszystkie...<ENU>Remove all...",
                   "<PLK>Usuń wszystkie elementy listy<ENU>Remove all entries from the list", [this] {
                       if (AskYesNo(QStringLiteral("<PLK>Usunąć wszystkie pliki z listy ostatnio "
                                                   "używanych?<ENU>Remove all recent file entries?"))
                           == VURMessageBox::IdYes)
                           ClearAll();
                   });
    } else {
        addCommand("<PLK>[brak plików]<ENU>[no files]",
                   "<PLK>Nie ma ostatnio otwieranych plików<ENU>There are no recently opened files", {})
            ->setEnabled(false);
    }
    PadMenuCaptions(menu);
}

bool TVURRecents_Handler::IsPossibleFileName(const QString &fileName)
{
    // Longer than a path can be here, or with control characters; an empty
    // entry stays, shown disabled, as the list was stored.
    constexpr qsizetype kMaxPath = 4096;
    if (fileName.size() > kMaxPath)
        return false;
    // Rejects the control characters U+0000 to U+001F and DEL (U+007F).
    return std::none_of(fileName.begin(), fileName.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The list is cleared first, so a missing section leaves it empty. Reading stops at kCapacity
// whatever Count says, and a negative Count reads nothing. Loaded names do not go through
// AddEntry, so they are neither made absolute nor merged as duplicates.
void TVURRecents_Handler::LoadRecents(IVURSettings &reader, const QString &root)
{
    ClearAll();
    TVURSettingsSection section(reader, root, QStringLiteral("Recents"), false);
    if (!section.IsOpen())
        return;
    const int count = std::min(reader.ReadInteger(QStringLiteral("Count"), 0), kCapacity);
    for (int k = 0; k < count; ++k) {
        const QString fileName = reader.ReadString(QStringLiteral("File%1").arg(k), QString());
        // An entry no file can have as its name (a damaged or hostile
        // settings file) would only slow the menu down; it is dropped.
        if (IsPossibleFileName(fileName))
            m_list.Append(std::make_unique<TVURRecents_File>(fileName));
    }
    section.Close();
}

void TVURRecents_Handler::SaveRecents(IVURSettings &writer, const QString &root) const
{
    // The old section is removed first, so File keys left from a longer earlier list do not remain
    // beyond the new Count.
    writer.DeleteSectionTree(root + QStringLiteral("Recents"));
    TVURSettingsSection section(writer, root, QStringLiteral("Recents"), true);
    if (!section.IsOpen())
        return;
    const int count = std::min(m_list.Count(), kCapacity);
    writer.WriteInteger(QStringLiteral("Count"), count);
    for (int k = 0; k < count; ++k)
        writer.WriteString(QStringLiteral("File%1").arg(k), m_list.At(k)->FileName());
    section.Close();
}
