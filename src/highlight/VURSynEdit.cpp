/*
 * Provides the highlighting and editor plumbing shared by all editor windows. Attribute objects
 * hold a name, colours and a font style and signal each real change; the highlighter base keeps
 * them sorted by name and relays their changes, and its virtual tests return empty answers for
 * subclasses to override. One highlighter per process lives in a static slot, created lazily
 * through the application, and colour settings are read into it and written from it per attribute.
 * ApplyEditorSettings sets font, lexer, gutter, indentation and smart tabs on a QScintilla
 * control, keeping the gutter wishes as control properties so LayOutGutter can refit the gutter
 * whenever the line count or markers change.
 */
#include "VURSynEdit.h"

#include "VURSettings.h"
#include "VURSmartTabs.h"
#include "VURSynLexer.h"
#include "ZOKApp.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace {

std::unique_ptr<TVURHighlighter> &SharedInstance()
{
    // The process-wide highlighter; the unique_ptr owns it until it is replaced or released.
    static std::unique_ptr<TVURHighlighter> instance;
    return instance;
}

// Margin 0 shows line numbers when numbers are on.
constexpr int kGutterMargin = 0;
// The bookmark column beside the line numbers.
constexpr int kMarkerMargin = 1;
// Width in pixels of the separate bookmark column.
constexpr int kMarkerColumnWidth = 16;
// What the settings asked of the gutter, kept on the control for later fits.
const char kGutterWidthProperty[] = "quillGutterWidth";
const char kGutterNumbersProperty[] = "quillGutterNumbers";
const char kGutterMarkersProperty[] = "quillGutterMarkers";

void LayOutGutter(QsciScintilla *editor)
{
    // Properties never set read as 0 or false, which gives a zero-width gutter without numbers.
    const int configured = editor->property(kGutterWidthProperty).toInt();
    const bool numbers = editor->property(kGutterNumbersProperty).toBool();
    const int markers = editor->property(kGutterMarkersProperty).toInt();
    int width = configured;
    if (numbers && configured > 0) {
        // Never narrower than the largest line number.
        const int digits = int(QString::number(qMax(editor->lines(), 1)).size());
        const QFontMetrics metrics(editor->font());
        width = qMax(width, metrics.horizontalAdvance(QString(digits + 1, QLatin1Char('9'))));
    }
    // The width is only set when it changes.
    if (editor->marginWidth(kGutterMargin) != width)
        editor->setMarginWidth(kGutterMargin, width);
    // Bookmarks in a column of their own, not over the numbers.
    const bool ownColumn = numbers && configured > 0 && markers != 0;
    // When numbers show, bookmarks move to margin 1; otherwise they are drawn in margin 0 and
    // margin 1 gets width 0.
    editor->setMarginMarkerMask(kGutterMargin, ownColumn ? 0 : markers);
    editor->setMarginType(kMarkerMargin, QsciScintilla::SymbolMargin);
    editor->setMarginMarkerMask(kMarkerMargin, ownColumn ? markers : 0);
    editor->setMarginWidth(kMarkerMargin, ownColumn ? kMarkerColumnWidth : 0);
}


} // namespace

TSynHighlighterAttributes::TSynHighlighterAttributes(const QString &name, VURColors::TVURColor foreground,
                                                     VURColors::TVURColor background, Style style, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_foreground(foreground)
    , m_background(background)
    , m_style(style)
{
}

void TSynHighlighterAttributes::SetForeground(VURColors::TVURColor color)
{
    // Each setter emits Changed only for a real change, so writing the same value back causes no
    // repaint.
    if (color == m_foreground)
        return;
    m_foreground = color;
    Q_EMIT Changed();
}

void TSynHighlighterAttributes::SetBackground(VURColors::TVURColor color)
{
    if (color == m_background)
        return;
    m_background = color;
    Q_EMIT Changed();
}

void TSynHighlighterAttributes::SetFontStyle(Style style)
{
    if (style == m_style)
        return;
    m_style = style;
    Q_EMIT Changed();
}

TVURHighlighter::TVURHighlighter(QObject *parent)
    : QObject(parent)
{
}

TVURHighlighter::~TVURHighlighter() = default;

TSynHighlighterAttributes *TVURHighlighter::AddAttribute(const QString &name, VURColors::TVURColor foreground,
                                                         VURColors::TVURColor background,
                                                         TSynHighlighterAttributes::Style style)
{
    // Names are case-insensitive: asking again for "Comment" or "comment" returns the first
    // attribute, with its old colours.
    if (TSynHighlighterAttributes *existing = AttributeByName(name))
        return existing;
    // The highlighter is the QObject parent and deletes its attributes.
    auto *attribute = new TSynHighlighterAttributes(name, foreground, background, style, this);
    // The list stays sorted case-insensitively by name, so Attribute(i) walks the attributes
    // alphabetically, not in the order they were added.
    const auto at = std::lower_bound(m_attributes.begin(), m_attributes.end(), name,
                                     [](const TSynHighlighterAttributes *a, const QString &n) {
                                         return a->Name().compare(n, Qt::CaseInsensitive) < 0;
                                     });
    m_attributes.insert(at, attribute);
    // Any attribute change is relayed through the highlighter's AttributeChanged.
    connect(attribute, &TSynHighlighterAttributes::Changed, this, &TVURHighlighter::AttributeChanged);
    return attribute;
}

TSynHighlighterAttributes *TVURHighlighter::Attribute(int index) const
{
    // Out-of-range indices, negative ones included, give null.
    return index >= 0 && index < AttrCount() ? m_attributes[size_t(index)] : nullptr;
}

TSynHighlighterAttributes *TVURHighlighter::AttributeByName(const QString &name) const
{
    for (TSynHighlighterAttributes *attribute : m_attributes) {
        if (attribute->Name().compare(name, Qt::CaseInsensitive) == 0)
            return attribute;
    }
    return nullptr;
}

int TVURHighlighter::IndexOfAttribute(const TSynHighlighterAttributes *attribute) const
{
    const auto it = std::find(m_attributes.begin(), m_attributes.end(), attribute);
    // -1 when the attribute is not this highlighter's.
    return it == m_attributes.end() ? -1 : int(it - m_attributes.begin());
}

TSynHighlighterAttributes *TVURHighlighter::GetDefaultAttribute(int) const
{
    return nullptr;
}

bool TVURHighlighter::IsIdentChar(QChar c) const
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString TVURHighlighter::LanguageName() const
{
    return QString();
}

bool TVURHighlighter::IsKeyword(QStringView) const
{
    return false;
}

QString TVURHighlighter::GetSampleText() const
{
    return QString();
}

bool TVURHighlighter::IsIssueMarkLine(QStringView) const
{
    return false;
}

bool TVURHighlighter::IsIssueLine(QStringView) const
{
    return false;
}

bool TVURHighlighter::IsSecondaryMarkLine(QStringView) const
{
    return false;
}

QByteArray TVURHighlighter::MarkLineStart() const
{
    return QByteArray();
}

TVURHighlighter *SharedHighlighter()
{
    return SharedInstance().get();
}

TVURHighlighter *CreateSharedHighlighter()
{
    // Created on first call through the application; without one the slot stays empty and null is
    // returned, and a later call tries again.
    if (!SharedInstance()) {
        if (TZOKApp *app = GetZOKApp())
            SharedInstance().reset(app->CreateHighlighter(nullptr));
    }
    return SharedInstance().get();
}

void SetSharedHighlighter(std::unique_ptr<TVURHighlighter> highlighter)
{
    // The previous highlighter, if any, is destroyed here.
    SharedInstance() = std::move(highlighter);
}

void ReleaseSharedHighlighter()
{
    SharedInstance().reset();
}

void ReadColors(IVURSettings &reader, const QString &root)
{
    TVURHighlighter *highlighter = SharedHighlighter();
    // Without a shared highlighter the settings are not touched.
    if (!highlighter)
        return;
    const int count = highlighter->AttrCount();
    for (int i = 0; i < count; ++i) {
        TSynHighlighterAttributes *attribute = highlighter->Attribute(i);
        TVURSettingsSection section(reader, root, QStringLiteral("Colors\\") + attribute->Name(), false);
        // An attribute without its "Colors\\<name>" section keeps its colours.
        if (!section.IsOpen())
            continue;
        // Every value falls back to the attribute's current one when its key is missing.
        attribute->SetForeground(VURColors::TVURColor(
            reader.ReadInteger(QStringLiteral("Foreground"), int(attribute->Foreground()))));
        attribute->SetBackground(VURColors::TVURColor(
            reader.ReadInteger(QStringLiteral("Background"), int(attribute->Background()))));
        const auto current = attribute->FontStyle();
        const bool bold = reader.ReadBool(QStringLiteral("Bold"), current.testFlag(TSynHighlighterAttributes::Bold));
        const bool italic =
            reader.ReadBool(QStringLiteral("Italic"), current.testFlag(TSynHighlighterAttributes::Italic));
        const bool underline =
            reader.ReadBool(QStringLiteral("Underline"), current.testFlag(TSynHighlighterAttributes::Underline));
        // The style starts empty, so only the bold, italic and underline flags carry over from the
        // settings.
        TSynHighlighterAttributes::Style style;
        style.setFlag(TSynHighlighterAttributes::Bold, bold);
        style.setFlag(TSynHighlighterAttributes::Italic, italic);
        style.setFlag(TSynHighlighterAttributes::Underline, underline);
        attribute->SetFontStyle(style);
        section.Close();
    }
}

void WriteColors(IVURSettings &writer, const QString &root)
{
    TVURHighlighter *highlighter = SharedHighlighter();
    if (!highlighter)
        return;
    for (int i = 0; i < highlighter->AttrCount(); ++i) {
        const TSynHighlighterAttributes *attribute = highlighter->Attribute(i);
        // One section per attribute, "Colors\\" followed by its name.
        TVURSettingsSection section(writer, root, QStringLiteral("Colors\\") + attribute->Name(), true);
        if (!section.IsOpen())
            continue;
        writer.WriteInteger(QStringLiteral("Foreground"), int(attribute->Foreground()));
        writer.WriteInteger(QStringLiteral("Background"), int(attribute->Background()));
        writer.WriteBool(QStringLiteral("Bold"), attribute->FontStyle().testFlag(TSynHighlighterAttributes::Bold));
        writer.WriteBool(QStringLiteral("Italic"), attribute->FontStyle().testFlag(TSynHighlighterAttributes::Italic));
        writer.WriteBool(QStringLiteral("Underline"),
                         attribute->FontStyle().testFlag(TSynHighlighterAttributes::Underline));
        section.Close();
    }
}

void CopyHighlighterSettings(const TVURHighlighter &source, TVURHighlighter &target)
{
    for (int i = 0; i < target.AttrCount(); ++i) {
        TSynHighlighterAttributes *to = target.Attribute(i);
        for (int j = 0; j < source.AttrCount(); ++j) {
            const TSynHighlighterAttributes *from = source.Attribute(j);
            // Names are matched case-sensitively here; target attributes without a match in the
            // source keep their values.
            if (from->Name() != to->Name())
                continue;
            to->SetForeground(from->Foreground());
            to->SetBackground(from->Background());
            to->SetFontStyle(from->FontStyle());
            break;
        }
    }
}

QString ExpandSample(const QString &text, int indentWidth)
{
    QString result = text;
    // A negative width removes the "~" marks altogether.
    result.replace(QLatin1Char('~'), QString(qMax(indentWidth, 0), QLatin1Char(' ')));
    return result;
}

QFont EditorFont(const QString &name, int size)
{
    QFont font(name);
    // A size of zero or less gives 9 points.
    font.setPointSize(size > 0 ? size : 9);
    font.setStyleHint(QFont::TypeWriter);
    // Fontconfig may answer with any face; a proportional one is no use here.
    if (!QFontInfo(font).fixedPitch()) {
        // The system fixed-pitch font replaces the requested one, keeping its point size.
        QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fallback.setPointSize(font.pointSize());
        font = fallback;
    }
    return font;
}

void SetGutterMarkers(QsciScintilla *editor, int markerMask)
{
    // The mask is stored so later refits keep the same markers.
    editor->setProperty(kGutterMarkersProperty, markerMask);
    LayOutGutter(editor);
}

void FitGutterToLines(QsciScintilla *editor)
{
    // Only a gutter showing numbers depends on the line count; call after the text grows or
    // shrinks.
    if (editor && editor->property(kGutterNumbersProperty).toBool())
        LayOutGutter(editor);
}

void ApplyEditorSettings(QsciScintilla *editor, bool autoIndent, bool smartTabs, int fontSize,
                         const QString &fontName, bool lineNumbersVisible, int gutterWidth, bool gutterVisible,
                         int tabWidth, TVURHighlighter *highlighter)
{
    if (!editor)
        return;
    // 1. Font.
    const QFont font = EditorFont(fontName, fontSize);
    // Set before the lexer so that a plain control shows the font too.
    editor->setFont(font);

    // 3. The highlighter, or plain text; a lexer already showing it is kept.
    auto *current = qobject_cast<TVURSynLexer *>(editor->lexer());
    if (highlighter) {
        // A new lexer is made only when none exists or it shows another highlighter; the new one
        // is installed before the old one is scheduled for deletion.
        if (!current || current->Highlighter() != highlighter) {
            auto *lexer = new TVURSynLexer(highlighter, editor);
            lexer->SetBaseFont(font);
            editor->setLexer(lexer);
            if (current)
                current->deleteLater();
        } else {
            current->SetBaseFont(font);
        }
    } else if (current || editor->lexer()) {
        QsciLexer *old = editor->lexer();
        editor->setLexer(nullptr);
        // A lexer the editor does not parent is left to its owner.
        if (old && old->parent() == editor)
            old->deleteLater();
        editor->setFont(font);
        // The styles the lexer left would otherwise stay painted.
        editor->SendScintilla(QsciScintilla::SCI_STARTSTYLING, 0L);
        // The whole text is restyled to style 0.
        editor->SendScintilla(QsciScintilla::SCI_SETSTYLING, long(editor->length()), 0L);
    }

    // 2. Gutter, its line numbers in the text font and colour.
    editor->setMarginType(kGutterMargin, lineNumbersVisible ? QsciScintilla::NumberMargin : QsciScintilla::SymbolMargin);
    editor->setMarginsFont(font);
    editor->setMarginsForegroundColor(editor->palette().color(QPalette::Text));
    // A hidden gutter is stored as width 0; numbers count only when the gutter is visible.
    editor->setProperty(kGutterWidthProperty, gutterVisible ? qMax(gutterWidth, 0) : 0);
    editor->setProperty(kGutterNumbersProperty, gutterVisible && lineNumbersVisible);
    // The control's third default margin stays empty.
    editor->setMarginWidth(kMarkerMargin + 1, 0);
    editor->setMarginMarkerMask(kMarkerMargin + 1, 0);
    LayOutGutter(editor);

    // 4. Auto indent and smart tabs.
    editor->setAutoIndent(autoIndent);
    // Smart tabs are on exactly when a TVURSmartTabs is a direct child of the editor, so creating
    // or deleting that child toggles them.
    TVURSmartTabs *tabs = editor->findChild<TVURSmartTabs *>(QString(), Qt::FindDirectChildrenOnly);
    if (smartTabs && !tabs)
        new TVURSmartTabs(editor);
    else if (!smartTabs && tabs)
        delete tabs;

    // 5. Tab width; Tab inserts blanks into the text.
    editor->setTabWidth(qMax(tabWidth, 1));
    editor->setIndentationWidth(qMax(tabWidth, 1));
    editor->setIndentationsUseTabs(false);
    editor->setTabIndents(false);
}
