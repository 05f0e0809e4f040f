// The recovery copies as the running program keeps them: on its timer, only
// while an article is modified, dropped when it is saved.
#include "EventLoop.h"
#include "FileHelpers.h"
#include "TestChildHost.h"
#include "VURChildEditSyn.h"
#include "VURLang.h"
#include "VURRecovery.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_VURRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copiesOnlyWhileModified();
};

void tst_VURRecovery::copiesOnlyWhileModified()
{
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QTemporaryDir dir;
    const QString article = dir.filePath(QStringLiteral("a.miz"));
    WriteBytes(article, "environ\nbegin\n");
    TestChildHost host;
    host.show();
    auto *editor = NewForm<TVURChildEditSynForm>(&host);
    editor->OpenFile(article);
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    TVURRecovery recovery([editor] { return QList<TVURChildEditSynForm *>{editor}; }, folder);
    connect(editor, &TVURChildEditSynForm::TextEdited, &recovery, &TVURRecovery::DocumentChanged);
    recovery.Start(100);
    const auto copies = [&folder] { return VURRecoveryStore::List(folder); };

    // Nothing modified: the first round finds nothing and the timer rests.
    RunEventLoopFor(300);
    QVERIFY(copies().isEmpty());
    editor->SynEdit()->setCursorPosition(2, 0);
    editor->SynEdit()->insert(QStringLiteral("theorem"));
    QVERIFY(RunEventLoopUntil([&] { return copies().size() == 1; }));
    QCOMPARE(copies().first().fileName, article);
    QCOMPARE(copies().first().text, QByteArray("environ\nbegin\ntheorem"));
    // A later edit replaces the copy.
    editor->SynEdit()->insert(QStringLiteral(" "));
    QVERIFY(RunEventLoopUntil([&] { return copies().value(0).text.endsWith(" theorem"); }));
    QCOMPARE(copies().size(), 1);
    // Saved, the copy goes.
    editor->SaveFile();
    QVERIFY(RunEventLoopUntil([&] { return copies().isEmpty(); }));
}

QTEST_MAIN(tst_VURRecovery)
#include "tst_VURRecovery.moc"
