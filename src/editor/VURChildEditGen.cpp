/*
 * Sets up the common commands of an editor window: edit, search, bookmark and macro actions,
 * registered by name in a fixed order, with captions set on translation. It also implements Save
 * block and Append block. These ask for a file name, refuse a file that is open in a window, and
 * hand the rest to WriteBlock. Errors are reported in a message box instead of being passed on.
 */
#include "VURChildEditGen.h"

#include "VURAppGUI.h"
#include "VURDialogs.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"

#include <QAction>

namespace {

// An action's name, its menu category, and its "<PLK>…<ENU>…" caption, from which TranslateText
// picks the interface language.
struct CommandText
{
    const char *name;
    const char *category;
    const char *caption;
};

// The window's commands in their order; the bookmark commands are made in a
// loop, consecutive and in digit order.
const CommandText kBefore[] = {
    {"EditBlockAppendAction", "Edit", "<PLK>&Dołącz blok...<ENU>Appen&d block..."},
    {"EditBlockSaveAction", "Edit", "<PLK>Zapisz &blok...<ENU>Save &block..."},
    {"EditUndoAction", "Edit", "<PLK>&Cofnij<ENU>&Undo"},
    {"EditRedoAction", "Edit", "<PLK>&Powtórz<ENU>&Redo"},
    {"EditCutAction", "Edit", "<PLK>&Wytnij<ENU>Cu&t"},
    {"EditCopyAction", "Edit", "<PLK>&Kopiuj<ENU>&Copy"},
    {"EditPasteAction", "Edit", "<PLK>Wk&lej<ENU>&Paste"},
    {"EditClearAction", "Edit", "<PLK>&Usuń<ENU>C&lear"},
    {"EditSelectAllAction", "Edit", "<PLK>&Zaznacz wszystko<ENU>Select &all"},
    {"EditBlockIndentAction", "Edit", "<PLK>Blok w p&rawo<ENU>&Indent block"},
    {"EditBlockUnindentAction", "Edit", "<PLK>Blok w l&ewo<ENU>U&nindent block"},
    {"EditSelectNormalAction", "Edit", "<PLK>Bloki &standardowe<ENU>Nor&mal blocks"},
    {"EditSelectColumnAction", "Edit", "<PLK>Bloki k&olumnowe<ENU>C&olumn blocks"},
    {"EditSelectLineAction", "Edit", "<PLK>Bloki w&ierszowe<ENU>Lin&e blocks"},
    {"EditFindAction", "Search", "<PLK>Zn&ajdź...<ENU>&Find..."},
    {"EditReplaceAction", "Search", "<PLK>Za&mień...<ENU>&Replace..."},
    {"EditFindNextAction", "Search", "<PLK>Znajdź &następny<ENU>Find &next"},
    {"EditIncrementalSearchAction", "Search", "<PLK>Przyros&towo...<ENU>In&cremental..."},
    {"SearchLineAction", "Search", "<PLK>Idź do &linii...<ENU>Go to &line..."},
};
// Registered after the bookmark actions.
const CommandText kAfter[] = {
    {"BookmarkClearAllAction", "Search", "<PLK>&Usuń wszystkie zakładki<ENU>Clear &all bookmarks"},
    {"MacroRecordAction", "Macro", "<PLK>&Rejestruj<ENU>&Record"},
    {"MacroPauseAction", "Macro", "<PLK>&Pauza<ENU>&Pause"},
    {"MacroPlaybackAction", "Macro", "<PLK>&Odtwórz<ENU>Play&back"},
};

QString BookmarkCaption(int n)
{
    // With n = 3 the English caption is "Bookmark &3", so the digit is the mnemonic.
    return TranslateText(QStringLiteral("<PLK>Zakładka &%d<ENU>Bookmark &%d")).replace(QStringLiteral("%d"), QString::number(n));
}

} // namespace

TVURChildEditGenForm::TVURChildEditGenForm(QWidget *owner)
    : TVURChildFileForm(owner)
{
    // The order is the kBefore actions, then BookmarkInsert0Action up to kBookmarks - 1, then the
    // BookmarkGoto actions likewise, then the kAfter actions.
    for (const CommandText &command : kBefore)
        AddChildAction(command.name, command.category);
    for (const char *kind : {"BookmarkInsert", "BookmarkGoto"}) {
        for (int n = 0; n < kBookmarks; ++n)
            AddChildAction(qPrintable(QString::fromLatin1(kind) + QString::number(n) + QStringLiteral("Action")), "Search");
    }
    for (const CommandText &command : kAfter)
        AddChildAction(command.name, command.category);
    // The three block modes are checkable, and Normal starts checked.
    for (const char *name : {"EditSelectNormalAction", "EditSelectColumnAction", "EditSelectLineAction"})
        Action(name)->setCheckable(true);
    Action("EditSelectNormalAction")->setChecked(true);
    // Of the commands registered here, only Save block and Append block are connected in this
    // class.
    connect(Action("EditBlockSaveAction"), &QAction::triggered, this, &TVURChildEditGenForm::EditBlockSaveActionExecute);
    connect(Action("EditBlockAppendAction"), &QAction::triggered, this,
            &TVURChildEditGenForm::EditBlockAppendActionExecute);
}

void TVURChildEditGenForm::TranslateTexts()
{
    TVURChildFileForm::TranslateTexts();
    for (const CommandText &command : kBefore)
        Action(command.name)->setText(TranslateText(QString::fromUtf8(command.caption)));
    for (const CommandText &command : kAfter)
        Action(command.name)->setText(TranslateText(QString::fromUtf8(command.caption)));
    // The insert and go-to actions for the same n share one caption.
    for (int n = 0; n < kBookmarks; ++n) {
        ChildAction(QStringLiteral("BookmarkInsert%1Action").arg(n))->setText(BookmarkCaption(n));
        ChildAction(QStringLiteral("BookmarkGoto%1Action").arg(n))->setText(BookmarkCaption(n));
    }
}

void TVURChildEditGenForm::WriteBlock(const QString &, bool)
{
}

QString TVURChildEditGenForm::GetBlockDialogTitle(bool append) const
{
    return TranslateText(append ? QStringLiteral("<PLK>Dołącz blok<ENU>Append block")
                                : QStringLiteral("<PLK>Zapisz blok<ENU>Save block"));
}

QString TVURChildEditGenForm::GetPositionText() const
{
    return QString();
}

QString TVURChildEditGenForm::GetNotFoundText() const
{
    return TranslateText(QStringLiteral("<PLK>Tekstu nie znaleziono.<ENU>Text not found."));
}

void TVURChildEditGenForm::BlockIndent()
{
}

void TVURChildEditGenForm::BlockUnindent()
{
}

bool TVURChildEditGenForm::SearchWordAtCaret() const
{
    return true;
}

void TVURChildEditGenForm::IncrementalSearchStep(const QString &)
{
}

void TVURChildEditGenForm::SaveBlock(bool append)
{
    QString chosen;
    // No name is proposed: the article's own would invite writing the block
    // over it.
    if (!VURDialogs::SaveFileDialog(GetBlockDialogTitle(append), GetFilter(), GetDefaultExt(), QString(), &chosen, 0,
                                    append ? unsigned(VURDialogs::ofOverwritePrompt) : 0u))
        return;
    // The open window would go on showing its text as saved while the file
    // held something else.
    if (IVURChildHost *host = Host(); host && host->FindChildByFileName(chosen)) {
        // The error names the chosen file, and nothing is written.
        ShowError(FormatArgumentsFromRight(
            TranslateText(QStringLiteral("<PLK>Nie można zapisać bloku do pliku \"%s\": jest on otwarty w oknie "
                                         "programu.<ENU>Cannot save the block to \"%s\": the file is open in a "
                                         "window.")),
            {chosen}));
        return;
    }
    // An error while writing goes to a message box, with its message on a new line after the
    // heading, and is not passed on.
    try {
        WriteBlock(chosen, append);
    } catch (const std::exception &error) {
        ShowError(TranslateText(QStringLiteral("<PLK>Błąd zapisywania bloku do pliku:<ENU>Error saving block to file:<*>"))
                  + QStringLiteral("\r\n") + ExceptionMessage(error));
    }
}

void TVURChildEditGenForm::EditBlockSaveActionExecute()
{
    // false writes a new file; Append passes true.
    SaveBlock(false);
}

void TVURChildEditGenForm::EditBlockAppendActionExecute()
{
    SaveBlock(true);
}
