/*
 * Pure geometry for window placement, worked out only from the rectangles and numbers passed in.
 * Cascade lays out document windows, FirstPlacement centres a default main window, OnScreen fits a
 * stored placement onto the screen it overlaps most, and FromStored bounds raw numbers before they
 * form a rectangle. No function keeps state, so they can be called in any order.
 */
#include "VURWindowPlacement.h"

#include <algorithm>

namespace VURWindowPlacement {

QList<QRect> Cascade(const QSize &area, int count, int step)
{
    QList<QRect> placed;
    // With no windows or an empty area the list is empty; a step below 1 is raised to 1.
    if (count <= 0 || area.isEmpty())
        return placed;
    step = std::max(step, 1);
    // For example, an area of 900 by 600 with count 4 and step 30 gives width max(600, 810) = 810
    // and height max(400, 510) = 510. The offsets 0, 30, 60 and 90 all fit, since 90 + 810 = 900.
    const int width = std::max(area.width() * 2 / 3, area.width() - (count - 1) * step);
    const int height = std::max(area.height() * 2 / 3, area.height() - (count - 1) * step);
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        if (offset + width > area.width() || offset + height > area.height())
            offset = 0;
        placed.append(QRect(offset, offset, width, height));
        offset += step;
    }
    return placed;
}

QRect FirstPlacement(const QRect &available, int toolbarWidth)
{
    QSize size(std::max(800, toolbarWidth), 560);
    // For example, 1000 by 700 available bounds the size to 900 by 630, so 800 by 560 stays; a
    // toolbar wider than 900 is cut to 900.
    size = size.boundedTo(available.size() * 9 / 10);
    QRect placed(QPoint(), size);
    placed.moveCenter(available.center());
    return placed;
}

QRect OnScreen(const QRect &stored, int frameTop, const QList<QRect> &screens)
{
    if (screens.isEmpty() || !stored.isValid())
        return stored;
    // The title bar above the client area counts when choosing the screen.
    const QRect withFrame = stored.adjusted(0, -frameTop, 0, 0);
    // The screen the window lies most on.
    const QRect *best = nullptr;
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(withFrame);
        // Computed in 64 bits, so large rectangles cannot overflow the product.
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    // Best stays null only when the window meets no screen at all.
    if (!best) {
        QRect centred(QPoint(), stored.size().boundedTo(screens.first().size() - QSize(0, frameTop)));
        centred.moveCenter(screens.first().center());
        return centred;
    }
    QRect placed = stored;
    placed.setSize(stored.size().boundedTo(best->size() - QSize(0, frameTop)));
    // The size was already cut to the screen, so the clamp keeps both edges on it. The top is kept
    // frameTop below the screen's top, so the title bar stays visible.
    placed.moveLeft(std::clamp(placed.left(), best->left(), best->right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), best->top() + frameTop, best->bottom() + 1 - placed.height()));
    return placed;
}

QRect FromStored(int left, int top, int width, int height)
{
    // Far beyond any screen, and far from overflowing.
    constexpr int kLimit = 1 << 20;
    // For example, a stored width of 2147483647 becomes 1048576, so left plus width stays far
    // below the int limit.
    return QRect(std::clamp(left, -kLimit, kLimit), std::clamp(top, -kLimit, kLimit), std::clamp(width, -1, kLimit),
                 std::clamp(height, -1, kLimit));
}

} // namespace VURWindowPlacement
