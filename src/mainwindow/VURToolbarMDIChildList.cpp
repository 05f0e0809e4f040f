/*
 * Keeps a tab bar in step with a list of child windows, and each tab carries its window pointer as
 * data. Synchronize rewrites tabs in place to match the given order and active window. The tab
 * bar's signals turn the user's clicks and drags into WindowChosen and WindowMoved.
 * m_synchronizing silences currentChanged while Synchronize moves the current tab itself, so only
 * the user's choices are reported. With no windows a single placeholder tab without data is shown,
 * and TabWindow reports it as no window.
 */
#include "VURToolbarMDIChildList.h"

#include "VURChildFile.h"
#include "VURLang.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTabBar>

// Lets a window pointer be stored in a tab's QVariant data and read back in TabWindow.
Q_DECLARE_METATYPE(TVURChildMDIForm *)

TVURToolbarMDIChildListPane::TVURToolbarMDIChildListPane(QWidget *parent)
    : TVURPaneForm(parent)
    , m_tabControl(new QTabBar(this))
{
    setObjectName(QStringLiteral("ToolbarMDIChildListPane"));
    m_tabControl->setObjectName(QStringLiteral("TabControl"));
    m_tabControl->setMovable(true);
    m_tabControl->setTabsClosable(false);
    m_tabControl->setExpanding(false);
    m_tabControl->setDocumentMode(true);
    m_tabControl->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addWidget(m_tabControl);
    layout->addStretch(1);
    connect(m_tabControl, &QTabBar::currentChanged, this, [this](int index) {
        // Setting the current index from Synchronize also emits currentChanged, and those changes
        // are not passed on.
        if (!m_synchronizing)
            if (TVURChildMDIForm *child = TabWindow(index))
                Q_EMIT WindowChosen(child);
    });
    // Clicking the tab that is already current emits no currentChanged, so the click is reported
    // here. Clicking another tab emits WindowChosen through both signals.
    connect(m_tabControl, &QTabBar::tabBarClicked, this, [this](int index) {
        if (TVURChildMDIForm *child = TabWindow(index))
            Q_EMIT WindowChosen(child);
    });
    // After a drag the moved tab sits at index to, so its data names the window; the placeholder
    // has none and emits nothing.
    connect(m_tabControl, &QTabBar::tabMoved, this, [this](int, int to) {
        if (TVURChildMDIForm *child = TabWindow(to))
            Q_EMIT WindowMoved(child, to);
    });
}

TVURChildMDIForm *TVURToolbarMDIChildListPane::TabWindow(int index) const
{
    // Out of range, or the placeholder whose data is empty, gives null.
    if (index < 0 || index >= m_tabControl->count())
        return nullptr;
    return m_tabControl->tabData(index).value<TVURChildMDIForm *>();
}

QString TVURToolbarMDIChildListPane::TabCaption(TVURChildMDIForm *child)
{
    // File windows are captioned by the name without its folder, for example /work/notes.txt gives
    // "notes.txt "; other windows use their title.
    if (auto *document = dynamic_cast<TVURChildFileForm *>(child))
        return QFileInfo(document->GetFileName()).fileName() + QLatin1Char(' ');
    return child->windowTitle() + QLatin1Char(' ');
}

QString TVURToolbarMDIChildListPane::TabHint(TVURChildMDIForm *child)
{
    if (auto *document = dynamic_cast<TVURChildFileForm *>(child))
        return document->GetFileName();
    return QString();
}

void TVURToolbarMDIChildListPane::Synchronize(const QList<TVURChildMDIForm *> &order, TVURChildMDIForm *active)
{
    m_synchronizing = true;
    const QString noWindows = TranslateText(QStringLiteral("<PLK>Brak okien<ENU>No windows"));
    if (order.isEmpty()) {
        // The tabs are rebuilt only when the bar is not already just the placeholder, so repeated
        // calls with no windows leave it alone.
        if (!(m_tabControl->count() == 1 && !TabWindow(0) && m_tabControl->tabText(0) == noWindows)) {
            while (m_tabControl->count() > 0)
                m_tabControl->removeTab(0);
            m_tabControl->addTab(noWindows);
            m_tabControl->setTabToolTip(0, QString());
            // A tab bar not on screen keeps its old size in the layout.
            m_tabControl->updateGeometry();
        }
        m_synchronizing = false;
        return;
    }
    bool changed = false;
    for (int i = 0; i < order.size(); ++i) {
        TVURChildMDIForm *child = order.at(i);
        const QString caption = TabCaption(child);
        // An existing window tab at i is rewritten in place, and only when its window or caption
        // differ, so the order changes without removing and inserting tabs.
        if (i < m_tabControl->count() && TabWindow(i)) {
            if (TabWindow(i) != child || m_tabControl->tabText(i) != caption) {
                changed = true;
                m_tabControl->setTabText(i, caption);
                m_tabControl->setTabToolTip(i, TabHint(child));
                m_tabControl->setTabData(i, QVariant::fromValue(child));
            }
        } else {
            changed = true;
            // The placeholder goes before the first real tab is inserted, so it never sits among
            // window tabs.
            if (m_tabControl->count() == 1 && !TabWindow(0))
                m_tabControl->removeTab(0);
            const int index = m_tabControl->insertTab(i, caption);
            m_tabControl->setTabToolTip(index, TabHint(child));
            m_tabControl->setTabData(index, QVariant::fromValue(child));
        }
        // The currentChanged this emits is ignored because m_synchronizing is set.
        if (child == active && m_tabControl->currentIndex() != i)
            m_tabControl->setCurrentIndex(i);
    }
    // Tabs past the end of the list belong to windows no longer in it.
    while (m_tabControl->count() > order.size()) {
        changed = true;
        m_tabControl->removeTab(m_tabControl->count() - 1);
    }
    // Only on a change: it asks for a new layout, and this runs at idle.
    if (changed)
        m_tabControl->updateGeometry();
    m_synchronizing = false;
}
