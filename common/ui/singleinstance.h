// One running copy per user: a lock on a file in the user's runtime
// directory, held by the kernel for as long as this process keeps it open,
// so a copy that crashed or was killed never leaves it stuck.
#pragma once

#include <QString>

class SingleInstance {
public:
    // `directory` empty: the user's runtime directory.
    explicit SingleInstance(const QString& name, const QString& directory = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the only running copy (the lock is held until destruction).
    bool acquired() const { return fd_ >= 0; }
    // The directory of the lock.
    const QString& directory() const { return directory_; }

private:
    QString directory_;
    int fd_ = -1;
};
