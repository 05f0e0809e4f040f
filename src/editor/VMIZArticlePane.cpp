#include "VMIZArticlePane.h"

#include "VMIZChildEdit.h"

void TVMIZArticlePane::SetArticle(TVMIZChildEditForm *article)
{
    if (m_article == article)
        return;
    if (m_article)
        m_article->disconnect(this);
    m_article = article;
    if (article) {
        connect(article, &TVMIZChildEditForm::StructureChanged, this, &TVMIZArticlePane::Refresh);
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
        Rebuild();
}

void TVMIZArticlePane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale) {
        m_stale = false;
        Rebuild();
    }
}
