/*
 * Write, flush, close and rename have to succeed in that order before the new bytes take the place
 * of the old file. The first error number is kept through the clean-up, and fail turns it into
 * text for the caller.
 */
#include "app/AtomicWrite.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvex::app {

namespace {

bool fail(QString* reason, int err) {
    if (reason != nullptr)
        *reason = QString::fromLocal8Bit(std::strerror(err));
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, so the loop goes on with the rest; a call
        // interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool AtomicWrite::replace(const QString& path, std::string_view bytes, QString* reason) {
    const QByteArray target = QFile::encodeName(path);
    std::string temp = target.toStdString() + ".XXXXXX";
    // mkstemp puts the real name into temp itself, which rename and unlink need later.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail(reason, errno);

    // Keep the old file's permissions; a new file gets the usual ones.
    struct stat st {};
    if (::stat(target.constData(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else
        ::fchmod(fd, 0644);

    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink may overwrite errno.
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.constData()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(reason, err);
    }
    return true;
}

} // namespace zuvex::app
