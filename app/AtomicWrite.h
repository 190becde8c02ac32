#pragma once
// Replaces a file whole or not at all: the bytes go to a new file in the same folder, which is
// flushed to the disk and then renamed over the old one. Every short write is an error (Qt's
// file classes accept a write that stops part way, e.g. at a full disk, as a success).
#include <QString>

#include <string_view>

namespace zuvex::app {

class AtomicWrite {
public:
    // Writes bytes to path. On failure returns false, leaves path as it was, removes the new
    // file and puts the system's reason into *reason (when given).
    static bool replace(const QString& path, std::string_view bytes, QString* reason);
};

} // namespace zuvex::app
