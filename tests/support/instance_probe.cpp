// A process that uses the single-instance component as the program does,
// for tests only: the first one prints "first" and then every command line
// it is handed, one line each, until it is handed a file named "-quit"; a later one hands
// over its arguments, prints "handed" and ends with 0, or prints "no answer"
// and ends with 1.
#include "VURAppInstances.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TVURAppInstances instances;
    QTextStream out(stdout);
    switch (instances.HandOver(app.arguments().mid(1))) {
    case TVURAppInstances::THandOver::HandedOver:
        out << "handed\n";
        return 0;
    case TVURAppInstances::THandOver::NoAnswer:
        out << "no answer\n";
        return 1;
    case TVURAppInstances::THandOver::First:
        break;
    }
    out << (instances.IsListening() ? "first\n" : "not listening\n");
    out.flush();
    instances.SetOnCmdLineReceived([&out](const QStringList &arguments) {
        out << arguments.join(QLatin1Char('|')) << '\n';
        out.flush();
        if (arguments.size() == 1 && arguments.first().endsWith(QLatin1String("/-quit")))
            QCoreApplication::quit();
    });
    return app.exec();
}
