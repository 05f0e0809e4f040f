/*
 * Installs once an accessibility factory giving QsciScintillaBase widgets a plain editable-text
 * interface while no assistive technology is active; returning nullptr leaves every other case to
 * Qt's other factories.
 */
#include "VUREditorAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace VUREditorAccessibility {

namespace {

QAccessibleInterface *PlainWhileNobodyListens(const QString &, QObject *object)
{
    if (QAccessible::isActive() || !object || !object->inherits("QsciScintillaBase"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

} // namespace

void Install()
{
    // A function-local static runs this once, however often Install is called.
    static const bool installed = [] {
        QAccessible::installFactory(PlainWhileNobodyListens);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace VUREditorAccessibility
