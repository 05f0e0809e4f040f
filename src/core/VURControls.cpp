/*
 * Supplies colour boxes and the table of bilingual colour names that labels them. The constructor
 * fills each entry with a swatch, an identifier and a colour value, the last two kept in item-data
 * roles beside the visible text. TranslateColorBox later swaps that text for a translated name
 * found by identifier, so the identifier and value survive any relabelling. A user pick goes
 * through OnActivated. The first entry opens the colour chooser and stores its result as the
 * custom colour, and every accepted pick ends in ColorChanged carrying the selected value.
 */
#include "VURControls.h"

#include "VURLang.h"

#include <QAction>
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

// Separate roles keep the identifier and the value apart from the display text, which
// TranslateColorBox may replace at any time.
constexpr int kIdentifierRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;
// Serves as both text and identifier of entry 0; it matches the first key of ColorNames, so
// TranslateColorBox renames the custom entry too.
const QString kCustom = QStringLiteral("Custom...");

} // namespace

// Each pair is an identifier and its bilingual name; the first entry is keyed by the custom
// entry's identifier, not by a colour.
const QList<QPair<QString, QString>> &ColorNames()
{
    static const QList<QPair<QString, QString>> names = {
        {QStringLiteral("Custom..."), QStringLiteral("<PLK>Własny...<ENU>Custom...")},
        {QStringLiteral("clBlack"), QStringLiteral("<PLK>Czarny<ENU>Black")},
        {QStringLiteral("clMaroon"), QStringLiteral("<PLK>Ciemnoczerwony<ENU>Maroon")},
        {QStringLiteral("clGreen"), QStringLiteral("<PLK>Zielony<ENU>Green")},
        {QStringLiteral("clOlive"), QStringLiteral("<PLK>Ciemnożółty<ENU>Olive")},
        {QStringLiteral("clNavy"), QStringLiteral("<PLK>Granatowy<ENU>Navy")},
        {QStringLiteral("clPurple"), QStringLiteral("<PLK>Fioletowy<ENU>Purple")},
        {QStringLiteral("clTeal"), QStringLiteral("<PLK>Ciemnobłękitny<ENU>Teal")},
        {QStringLiteral("clGray"), QStringLiteral("<PLK>Szary<ENU>Gray")},
        {QStringLiteral("clSilver"), QStringLiteral("<PLK>Srebrny<ENU>Silver")},
        {QStringLiteral("clRed"), QStringLiteral("<PLK>Czerwony<ENU>Red")},
        {QStringLiteral("clLime"), QStringLiteral("<PLK>Jasnozielony<ENU>Lime")},
        {QStringLiteral("clYellow"), QStringLiteral("<PLK>Żółty<ENU>Yellow")},
        {QStringLiteral("clBlue"), QStringLiteral("<PLK>Niebieski<ENU>Blue")},
        {QStringLiteral("clFuchsia"), QStringLiteral("<PLK>Różowy<ENU>Fuchsia")},
        {QStringLiteral("clAqua"), QStringLiteral("<PLK>Turkusowy<ENU>Aqua")},
        {QStringLiteral("clWhite"), QStringLiteral("<PLK>Biały<ENU>White")},
        {QStringLiteral("clMoneyGreen"), QStringLiteral("<PLK>Zielony pieniędzy<ENU>Money green")},
        {QStringLiteral("clSkyBlue"), QStringLiteral("<PLK>Niebieski nieba<ENU>Sky blue")},
        {QStringLiteral("clCream"), QStringLiteral("<PLK>Kremowy<ENU>Cream")},
        {QStringLiteral("clMedGray"), QStringLiteral("<PLK>Średnio szary<ENU>Medium gray")},
        {QStringLiteral("clActiveBorder"), QStringLiteral("<PLK>Aktywna ramka<ENU>Active border")},
        {QStringLiteral("clActiveCaption"), QStringLiteral("<PLK>Aktywny tytuł<ENU>Active caption")},
        {QStringLiteral("clAppWorkSpace"), QStringLiteral("<PLK>Tło aplikacji<ENU>Application workspace")},
        {QStringLiteral("clBackground"), QStringLiteral("<PLK>Tło<ENU>Background")},
        {QStringLiteral("clBtnFace"), QStringLiteral("<PLK>Tło przycisku<ENU>Button face")},
        {QStringLiteral("clBtnHighlight"), QStringLiteral("<PLK>Podświetlony przycisk<ENU>Button highlight")},
        {QStringLiteral("clBtnShadow"), QStringLiteral("<PLK>Cień przycisku<ENU>Button shadow")},
        {QStringLiteral("clBtnText"), QStringLiteral("<PLK>Tekst przycisku<ENU>Button text")},
        {QStringLiteral("clCaptionText"), QStringLiteral("<PLK>Tekst tytułu<ENU>Caption text")},
        {QStringLiteral("clDefault"), QStringLiteral("<PLK>Domyślny<ENU>Default")},
        {QStringLiteral("clGradientActiveCaption"), QStringLiteral("<PLK>Aktywny cieniowany tytuł<ENU>Gradient active caption")},
        {QStringLiteral("clGradientInactiveCaption"), QStringLiteral("<PLK>Nieaktywny cieniowany tytuł<ENU>Gradient inactive caption")},
        {QStringLiteral("clGrayText"), QStringLiteral("<PLK>Szary tekst<ENU>Gray text")},
        {QStringLiteral("clHighlight"), QStringLiteral("<PLK>Tło podświetlenia<ENU>Highlight background")},
        {QStringLiteral("clHighlightText"), QStringLiteral("<PLK>Tekst podświetlenia<ENU>Highlight text")},
        {QStringLiteral("clHotLight"), QStringLiteral("<PLK>Aktywne podświetlenie<ENU>Hotlight")},
        {QStringLiteral("clInactiveBorder"), QStringLiteral("<PLK>Nieaktywna ramka<ENU>Inactive border")},
        {QStringLiteral("clInactiveCaption"), QStringLiteral("<PLK>Tekst nieaktywnego tytułu<ENU>Inactive caption")},
        {QStringLiteral("clInactiveCaptionText"), QStringLiteral("<PLK>Tekst aktywnego tytułu<ENU>Inactive caption text")},
        {QStringLiteral("clInfoBk"), QStringLiteral("<PLK>Tło etykiety narzędzia<ENU>Info background")},
        {QStringLiteral("clInfoText"), QStringLiteral("<PLK>Tekst etykiety narzędzia<ENU>Info text")},
        {QStringLiteral("clMenu"), QStringLiteral("<PLK>Tło menu<ENU>Menu background")},
        {QStringLiteral("clMenuBar"), QStringLiteral("<PLK>Pasek menu<ENU>Menu bar")},
        {QStringLiteral("clMenuHighlight"), QStringLiteral("<PLK>Wybrany element menu<ENU>Menu highlight")},
        {QStringLiteral("clMenuText"), QStringLiteral("<PLK>Tekst menu<ENU>Menu text")},
        {QStringLiteral("clNone"), QStringLiteral("<PLK>Brak<ENU>None")},
        {QStringLiteral("clScrollBar"), QStringLiteral("<PLK>Pasek przewijania<ENU>Scroll bar")},
        {QStringLiteral("cl3DDkShadow"), QStringLiteral("<PLK>3W ciemny cień<ENU>3D Dark shadow")},
        {QStringLiteral("cl3DLight"), QStringLiteral("<PLK>3W jasne<ENU>3D light")},
        {QStringLiteral("clWindow"), QStringLiteral("<PLK>Tło okna<ENU>Window background")},
        {QStringLiteral("clWindowFrame"), QStringLiteral("<PLK>Ramka okna<ENU>Window frame")},
        {QStringLiteral("clWindowText"), QStringLiteral("<PLK>Tekst okna<ENU>Window text")},
    };
    return names;
}

// A linear search through the table, returning the first match; an unknown identifier, the empty
// one included, gives an empty string.
QString ColorName(const QString &identifier)
{
    for (const auto &entry : ColorNames()) {
        if (entry.first == identifier)
            return entry.second;
    }
    return QString();
}

int ActionIndex(const QList<QAction *> *actions, const QAction *action)
{
    if (!actions || !action)
        return -1;
    // The const_cast only lets indexOf search a list of non-const pointers; nothing is changed
    // through it.
    return int(actions->indexOf(const_cast<QAction *>(action)));
}

TVURColorBox::TVURColorBox(QWidget *parent)
    : QComboBox(parent)
{
    // Entry 0 is always the custom colour and starts with m_custom; the named colours follow from
    // index 1 in NamedColors order.
    addItem(Swatch(m_custom), kCustom);
    setItemData(0, kCustom, kIdentifierRole);
    setItemData(0, m_custom, kValueRole);
    for (const VURColors::TVURNamedColor &color : VURColors::NamedColors()) {
        addItem(Swatch(color.value), color.identifier);
        setItemData(count() - 1, color.identifier, kIdentifierRole);
        setItemData(count() - 1, color.value, kValueRole);
    }
    // Starts on the first named colour. m_chosenIndex is set with it because the activated signal
    // does not fire for programmatic changes.
    setCurrentIndex(1);
    m_chosenIndex = 1;
    connect(this, &QComboBox::activated, this, &TVURColorBox::OnActivated);
}

QIcon TVURColorBox::Swatch(VURColors::TVURColor value) const
{
    // The 16x12 swatch is outlined by a rectangle from (0,0) to (15,11), tracing its outermost
    // pixels.
    QPixmap pixmap(16, 12);
    const QColor color = VURColors::ToQColor(value, palette());
    pixmap.fill(color.isValid() ? color : Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(0, 0, 15, 11);
    // A value that ToQColor cannot turn into a valid colour is shown as a transparent swatch
    // crossed by a diagonal.
    if (!color.isValid())
        painter.drawLine(0, 11, 15, 0);
    return QIcon(pixmap);
}

VURColors::TVURColor TVURColorBox::Selected() const
{
    // Reads the value role, not the text, so the result holds after translation; on entry 0 it is
    // the last custom colour.
    return itemData(currentIndex(), kValueRole).value<VURColors::TVURColor>();
}

QString TVURColorBox::Identifier(int index) const
{
    return itemData(index, kIdentifierRole).toString();
}

void TVURColorBox::SetSelected(VURColors::TVURColor value)
{
    // The search starts at 1 to skip the custom entry. A value that matches a named colour
    // therefore selects the named entry, even when the custom colour holds the same value.
    for (int i = 1; i < count(); ++i) {
        if (itemData(i, kValueRole).value<VURColors::TVURColor>() == value) {
            setCurrentIndex(i);
            m_chosenIndex = i;
            return;
        }
    }
    // Reached only when no named entry carries the value; it then becomes the custom colour, and
    // entry 0 is selected.
    SetCustom(value);
    setCurrentIndex(0);
    m_chosenIndex = 0;
}

void TVURColorBox::SetCustom(VURColors::TVURColor value)
{
    m_custom = value;
    // The value role and the swatch are both refreshed, so Selected and the icon agree with
    // m_custom.
    setItemData(0, value, kValueRole);
    setItemIcon(0, Swatch(value));
}

void TVURColorBox::OnActivated(int index)
{
    if (index == 0) {
        // Clamped because m_chosenIndex may still be -1 or beyond the list; the chooser then
        // starts from entry 0's colour.
        const int before = m_chosenIndex >= 0 && m_chosenIndex < count() ? m_chosenIndex : 0;
        const VURColors::TVURColor current = itemData(before, kValueRole).value<VURColors::TVURColor>();
        const QColor chosen = QColorDialog::getColor(VURColors::ToQColor(current, palette()), this);
        if (!chosen.isValid()) {
            // Cancelled: the colour stays what it was.
            setCurrentIndex(before);
            return;
        }
        // A picked colour replaces the custom value even when the custom entry was already
        // selected. Choosing "Custom..." again always reopens the chooser.
        SetCustom(VURColors::FromQColor(chosen));
    }
    // Reached for every named entry and for an accepted custom colour. ColorChanged fires even
    // when the same entry is picked again.
    m_chosenIndex = index;
    Q_EMIT ColorChanged(Selected());
}

void TranslateColorBox(TVURColorBox *box)
{
    if (!box)
        return;
    // Entries with no name in ColorNames keep their current text, because an empty name skips the
    // step below.
    for (int i = box->count() - 1; i >= 0; --i) {
        const QString name = ColorName(box->Identifier(i));
        if (name.isEmpty())
            continue;
        // If TranslateText gives back nothing, the entry keeps its text rather than going blank.
        const QString text = TranslateText(name);
        if (!text.isEmpty())
            box->setItemText(i, text);
    }
}
