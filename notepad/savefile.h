// Writing a whole file atomically: the old content stays in place unless
// all of the new content is on disk.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// Writes bytes to a new file beside path and only then puts it in path's
// place. false (with the reason in *error) on any failure, a short write on
// a full disk included; path is then untouched. permissions, when given,
// are the new file's; otherwise an existing file's are kept.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error,
                   std::optional<QFileDevice::Permissions> permissions = std::nullopt);
