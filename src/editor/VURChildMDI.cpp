/*
 * A base for document windows that gather their commands as named actions, sign in with the owner
 * when it implements IVURChildHost, and lend those actions to it while active. Construction builds
 * the actions; FormCreate registers the form and, only when it already sits in a QMdiSubWindow,
 * follows that sub-window's active state through FormActivate and FormDeactivate. Those two merge
 * and unmerge the actions, guarded by m_active, and m_registered keeps registration to one. A
 * close asks FormCloseQuery, then unregisters and arranges the release.
 */
#include "VURChildMDI.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>

namespace {

// Suspends a widget's painting for the length of a scope.
class SuspendRedraw
{
public:
    // A null widget records false and is left alone; otherwise the state before the scope is kept,
    // so nested suspensions each restore what they found.
    explicit SuspendRedraw(QWidget *widget) : m_widget(widget), m_wasEnabled(widget && widget->updatesEnabled())
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~SuspendRedraw()
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(m_wasEnabled);
    }

private:
    // A QPointer, so the destructor skips a widget destroyed while the scope ran.
    QPointer<QWidget> m_widget;
    bool m_wasEnabled;
};

} // namespace

// QWidget is the first base, so it is built before TVURWindowForm receives this; the owner is only
// stored, not made the parent.
TVURChildMDIForm::TVURChildMDIForm(QWidget *owner)
    : QWidget(nullptr)
    , TVURWindowForm(this)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("ChildForm"));
    setFocusPolicy(Qt::ClickFocus);
    AddChildAction("FileCloseAction", "File");
    // The print actions exist and can be found by name, but start disabled and hidden until
    // something turns them on.
    for (const char *name : {"FilePageSetupAction", "FilePrinterSetupAction", "FilePrintPreviewAction", "FilePrintAction"}) {
        QAction *action = AddChildAction(name, "File");
        action->setEnabled(false);
        action->setVisible(false);
    }
    // Relies on FileCloseAction having been added just above; ChildAction returns nullptr for an
    // unknown name.
    connect(ChildAction(QStringLiteral("FileCloseAction")), &QAction::triggered, this,
            &TVURChildMDIForm::FileCloseActionExecute);
}

TVURChildMDIForm::~TVURChildMDIForm()
{
    Unregister();
}

// The form is the action's Qt parent, so the action goes with it; names are not checked, and a
// duplicate would never be found by ChildAction.
QAction *TVURChildMDIForm::AddChildAction(const char *name, const char *category)
{
    auto *action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("category", QString::fromLatin1(category));
    m_childActions.append(action);
    return action;
}

// A linear search in the order of adding; the first action with the name wins, nullptr when none
// has it.
QAction *TVURChildMDIForm::ChildAction(const QString &name) const
{
    for (QAction *action : m_childActions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

IVURChildHost *TVURChildMDIForm::Host() const
{
    // Null when the owner is gone or does not implement IVURChildHost, so every caller must check.
    return dynamic_cast<IVURChildHost *>(m_owner.data());
}

void TVURChildMDIForm::FormCreate()
{
    SuspendRedraw suspend(m_owner);
    TVURWindowForm::FormCreate();
    IVURChildHost *host = Host();
    const IVURChildHost::ActiveChildState active = host ? host->ActiveChild() : IVURChildHost::ActiveChildState::None;
    // Only a Normal active child opens this one unmaximized; None or any other state gives true.
    m_openMaximized = active != IVURChildHost::ActiveChildState::Normal;
    // A second FormCreate neither registers again nor connects the sub-window's signal twice.
    if (host && !m_registered) {
        m_registered = true;
        host->RegisterChild(this);
        WatchSubWindow();
    }
}

void TVURChildMDIForm::WatchSubWindow()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub)
        return;
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive))
                    FormActivate();
                else
                    FormDeactivate();
            });
    // Already active when watching begins, no state change will report it, so it is activated
    // here.
    if (sub->windowState().testFlag(Qt::WindowActive))
        FormActivate();
}

void TVURChildMDIForm::FormActivate()
{
    // Repeated activations merge once and call ChildActivated once until a deactivation.
    if (m_active)
        return;
    m_active = true;
    if (IVURChildHost *host = Host())
        host->MergeChildActions(m_childActions);
    ChildActivated();
}

void TVURChildMDIForm::FormDeactivate()
{
    if (!m_active)
        return;
    m_active = false;
    if (IVURChildHost *host = Host())
        host->UnmergeChildActions();
}

void TVURChildMDIForm::FormCloseQuery(bool &canClose)
{
    canClose = true;
}

void TVURChildMDIForm::FileCloseActionExecute()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void TVURChildMDIForm::closeEvent(QCloseEvent *event)
{
    // A derived FormCloseQuery may set false; the ignored event then leaves the window open and
    // registered.
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
    if (!canClose)
        return;
    // Leaves the host first, so it no longer holds or merges this form when the release comes.
    Unregister();
    // The sub-window (or the window itself) is released once the close is done.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setAttribute(Qt::WA_DeleteOnClose);
    else
        deleteLater();
}

void TVURChildMDIForm::mousePressEvent(QMouseEvent *event)
{
    // Takes focus on any button press, then lets QWidget handle the press as usual.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TVURChildMDIForm::Unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    if (IVURChildHost *host = Host()) {
        // While active, the actions are unmerged before the host forgets the child.
        if (m_active) {
            m_active = false;
            host->UnmergeChildActions();
        }
        host->UnregisterChild(this);
    }
}
