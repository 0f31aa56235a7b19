// One running copy per user: a lock file in the user's runtime directory.
// The lock names the holder's process, so a copy that crashed never leaves
// it stuck: a lock whose process is gone is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // `directory` empty: the user's runtime directory.
    explicit SingleInstance(const QString& name, const QString& directory = QString());
    // True when this is the only running copy (the lock is held until destruction).
    bool acquired() const { return acquired_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};
