#include "VURLoadProgress.h"

#include "VURKernel.h"
#include "VURLang.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

TVURLoadProgressForm::TVURLoadProgressForm(QWidget *parent, const QString &fileName, bool mayCancel, int showAfterMs)
    : QDialog(parent)
    , m_fileName(fileName)
    , m_showAfterMs(showAfterMs)
    , m_mayCancel(mayCancel)
{
    setObjectName(QStringLiteral("LoadProgressForm"));
    setWindowModality(Qt::ApplicationModal);
    m_clock.start();
}

void TVURLoadProgressForm::Build()
{
    // Made only when shown: most files are read before it would be.
    setWindowTitle(TranslateText(QStringLiteral("<PLK>Wczytywanie<ENU>Reading")));
    auto *label = new QLabel(FormatArgumentsFromRight(
                                 TranslateText(QStringLiteral("<PLK>Wczytywanie pliku %s...<ENU>Reading %s...")),
                                 {QDir::toNativeSeparators(m_fileName)}),
                             this);
    label->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 1000);
    m_bar->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_bar);
    if (m_mayCancel) {
        auto *buttons = new QDialogButtonBox(this);
        QPushButton *cancel = buttons->addButton(TranslateText(QStringLiteral("<PLK>Anuluj<ENU>Cancel")),
                                                 QDialogButtonBox::RejectRole);
        connect(cancel, &QPushButton::clicked, this, &TVURLoadProgressForm::reject);
        layout->addWidget(buttons);
    }
}

bool TVURLoadProgressForm::Step(qint64 done, qint64 total)
{
    if (!isVisible()) {
        if (m_clock.elapsed() < m_showAfterMs)
            return true;
        Build();
        show();
        // Painted before the reading goes on: the next step (making room
        // for the whole text) may hold the program for a moment.
        QElapsedTimer waited;
        waited.start();
        while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
            QThread::msleep(5);
        }
        repaint();
    }
    m_bar->setValue(total > 0 ? int(std::min<qint64>(1000, done * 1000 / total)) : 0);
    // Painting and this window's input; a later start's message is left on
    // its socket, so that no other file opens in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !m_cancelled;
}

void TVURLoadProgressForm::reject()
{
    // The window stays until the reading has stopped; a reload cannot stop.
    if (m_mayCancel)
        m_cancelled = true;
}
