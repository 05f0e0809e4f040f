#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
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
    // A note for the panel's layout, shown while the article is too large
    // for its structure to be read.
    QLabel *MakeTooLargeNote(const QString &objectName);
    void TranslateTooLargeNote();
    // Fills the panel from Article(), which may be null.
    virtual void Rebuild() = 0;
    void showEvent(QShowEvent *event) override;

private:
    // Rebuild now when shown, else when it is next shown.
    void Refresh();
    void RebuildWithNote();

    QPointer<TVMIZChildEditForm> m_article;
    bool m_stale = false;
    QLabel *m_note = nullptr;
};
