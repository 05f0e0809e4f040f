#pragma once

// Answers every message box that comes up while the object lives, as a user
// would: with the chosen button where the box has it, else OK, and keeps
// their texts in order.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_last)
                return;
            m_last = box;
            texts.append(box->text());
            QAbstractButton *button = box->button(answer);
            if (!button)
                button = box->button(QMessageBox::Ok);
            if (button)
                button->click();
        });
        m_timer.start(20);
    }
    void Stop() { m_timer.stop(); }

    QStringList texts;

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};
