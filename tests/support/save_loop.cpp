// Saves a file over and over as a document does (backup, then the new
// text), for the test that kills it at random moments: round n writes SIZE
// bytes of the letter 'A' + n % 2. Arguments: FILE SIZE.
#include "VURFiles.h"
#include "VURSafeSave.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString name = QString::fromLocal8Bit(argv[1]);
    const qint64 size = std::atoll(argv[2]);
    for (int round = 0;; ++round) {
        VURFiles::CreateBackupFile(name);
        VURSafeSave::WriteFileSafely(name, QByteArray(size, char('A' + round % 2)));
        std::fprintf(stdout, "%d\n", round);
        std::fflush(stdout);
    }
}
