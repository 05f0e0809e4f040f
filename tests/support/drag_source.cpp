// A drag source for the acceptance scenarios: a small window titled
// "drag source" that starts a real drag of the files named on its command
// line when the mouse is pressed on it, as a file manager does. xdotool
// presses the button here and releases it over the target.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

class DragSource : public QLabel
{
public:
    explicit DragSource(QList<QUrl> urls) : QLabel(QStringLiteral("drag source")), m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setAlignment(Qt::AlignCenter);
        resize(160, 80);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        // Owned by this window: the drop target may ask for the data after
        // exec has returned, so the drag outlives this call.
        auto *drag = new QDrag(this);
        auto data = std::make_unique<QMimeData>();
        data->setUrls(m_urls);
        // File managers offer the names as text too.
        QStringList names;
        for (const QUrl &url : std::as_const(m_urls))
            names.append(url.toLocalFile());
        data->setText(names.join(QLatin1Char('\n')));
        drag->setMimeData(data.release());
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::LinkAction);
        printf("drop %s\n", action == Qt::IgnoreAction ? "refused" : "accepted");
        fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString &argument : app.arguments().mid(1))
        urls.append(QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()));
    DragSource source(urls);
    source.move(1100, 20);
    source.show();
    return app.exec();
}
