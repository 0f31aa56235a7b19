#include "notepad/savefile.h"

#include <QCoreApplication>
#include <QSaveFile>

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error,
                   std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);  // never writes into path itself
    // Unbuffered, so that a short write shows in the count written: a
    // buffered QSaveFile commits a file cut short on a full disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        (permissions && !file.setPermissions(*permissions))) {
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = file.error() != QFileDevice::NoError
                     ? file.errorString()
                     : QCoreApplication::translate("NotepadWindow", "Not all of it could be written (is the disk full?)");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
