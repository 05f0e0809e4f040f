#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where windows go, without any window: the cascade of document windows in
// their area, and a main window's place on the screens it may use.
namespace VURWindowPlacement {

// count windows cascaded from the area's top left, each step further down
// and to the right. Each window keeps at least two thirds of the area in
// each direction, so that a cascade of many windows is still worth reading;
// a window that would leave the area starts a new run from the top.
QList<QRect> Cascade(const QSize &area, int count, int step);

// The first start's normal placement: wide enough for the toolbar, at
// least 800 by 560, at most nine tenths of the screen, centred on it.
QRect FirstPlacement(const QRect &available, int toolbarWidth);

// A stored placement moved and cut so that the whole window, title bar
// included (frameTop above the client area), lies on one of the screens;
// one that meets no screen is centred on the first.
QRect OnScreen(const QRect &stored, int frameTop, const QList<QRect> &screens);
// The rectangle of stored numbers, each bounded first: a damaged settings
// file's numbers must not overflow a rectangle's right and bottom edges.
QRect FromStored(int left, int top, int width, int height);

} // namespace VURWindowPlacement
