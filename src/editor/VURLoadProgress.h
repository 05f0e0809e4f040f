#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QProgressBar;

// The progress of reading a large file into its window. Nothing shows for a
// short reading; after a moment a small window with a bar, and Cancel where
// the reading may stop. While it shows, the program paints and answers that
// window alone; a later start's files wait until the reading is done.
class TVURLoadProgressForm : public QDialog
{
    Q_OBJECT

public:
    TVURLoadProgressForm(QWidget *parent, const QString &fileName, bool mayCancel, int showAfterMs = kShowAfterMs);

    // Called between pieces; false once the user cancelled.
    bool Step(qint64 done, qint64 total);
    void reject() override;

    static constexpr int kShowAfterMs = 300;
    static constexpr int kExposeWaitMs = 500;

private:
    void Build();

    QString m_fileName;
    QProgressBar *m_bar = nullptr;
    QElapsedTimer m_clock;
    int m_showAfterMs;
    bool m_mayCancel;
    bool m_cancelled = false;
};
