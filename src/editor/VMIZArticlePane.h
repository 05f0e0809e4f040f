#pragma once

#include <QPointer>
#include <QWidget>

class TVMIZChildEditForm;

// A panel that shows something of the active article: it follows the
// article's structure as it is read again, and lets go of an article that
// closes without asking it anything more.
class TVMIZArticlePane : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The article to show; null for none.
    void SetArticle(TVMIZChildEditForm *article);
    TVMIZChildEditForm *Article() const { return m_article; }

protected:
    // In place of the contents when the article is too large to be read.
    static QString TooLargeText();
    // Fills the panel from Article(), which may be null.
    virtual void Rebuild() = 0;
    void showEvent(QShowEvent *event) override;

private:
    // Rebuild now when shown, else when it is next shown.
    void Refresh();

    QPointer<TVMIZChildEditForm> m_article;
    bool m_stale = false;
};
