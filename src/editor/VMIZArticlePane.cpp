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
        connect(article, &TVMIZChildEditForm::StructureChanged, this, &TVMIZArticlePane::Rebuild);
        connect(article, &QObject::destroyed, this, [this] {
            m_article.clear();
            Rebuild();
        });
    }
    Rebuild();
}
