#include "VMIZArticlePane.h"

#include "VMIZChildEdit.h"
#include "VURKernel.h"
#include "VURLang.h"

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

QString TVMIZArticlePane::TooLargeText()
{
    return FormatArgumentsFromRight(
        TranslateText(QStringLiteral("<PLK>Artykuł ma ponad %s MB, więc nie ma zarysu, zwijania ani listy uwag.<ENU>The "
                                     "article is over %s MB large, so it has no outline, folding or issues list.")),
        {QString::number(TVMIZChildEditForm::kStructureLimitBytes / (1024 * 1024))});
}
