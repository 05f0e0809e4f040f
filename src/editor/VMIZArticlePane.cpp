/*
 * A base panel that follows one article through a guarded pointer. SetArticle connects the
 * article's StructureChanged and destroyed signals to Refresh, and Refresh either rebuilds now or
 * marks the panel stale until showEvent. Each rebuild first sets whether the too-large note shows,
 * then calls the subclass's Rebuild.
 */
#include "VMIZArticlePane.h"

#include "VMIZChildEdit.h"
#include "VURKernel.h"
#include "VURLang.h"

#include <QLabel>

void TVMIZArticlePane::SetArticle(TVMIZChildEditForm *article)
{
    if (m_article == article)
        return;
    // Drops every connection from the old article to this panel, so its later changes and its
    // destruction no longer refresh it.
    if (m_article)
        m_article->disconnect(this);
    m_article = article;
    if (article) {
        connect(article, &TVMIZChildEditForm::StructureChanged, this, &TVMIZArticlePane::Refresh);
        // The pointer is cleared first, so Rebuild sees no article.
        connect(article, &QObject::destroyed, this, [this] {
            m_article.clear();
            Refresh();
        });
    }
    Refresh();
}

void TVMIZArticlePane::Refresh()
{
    // A hidden panel fills itself when it is shown.
    m_stale = !isVisible();
    if (!m_stale)
        RebuildWithNote();
}

void TVMIZArticlePane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale) {
        m_stale = false;
        RebuildWithNote();
    }
}

void TVMIZArticlePane::RebuildWithNote()
{
    if (m_note)
        m_note->setVisible(m_article && m_article->StructureTooLarge());
    Rebuild();
}

QLabel *TVMIZArticlePane::MakeTooLargeNote(const QString &objectName)
{
    m_note = new QLabel(this);
    m_note->setObjectName(objectName);
    m_note->setWordWrap(true);
    m_note->hide();
    TranslateTooLargeNote();
    return m_note;
}

void TVMIZArticlePane::TranslateTooLargeNote()
{
    if (!m_note)
        return;
    // Integer division gives whole megabytes: a limit of 4194304 bytes divided by 1048576 shows
    // "4".
    m_note->setText(FormatArgumentsFromRight(
        TranslateText(QStringLiteral("<PLK>Artykuł ma ponad %s MB, więc nie ma zarysu, zwijania ani listy uwag.<ENU>The "
                                     "article is over %s MB large, so it has no outline, folding or issues list.")),
        {QString::number(TVMIZChildEditForm::kStructureLimitBytes / (1024 * 1024))}));
}
