#pragma once
// The one way every output file is written (the export's JSON, the GIF and PNG pictures, the
// cut-outs, the pasted text, the settings file):
// - a regular file, or a name that does not exist yet, is replaced whole or not at all: the bytes
//   go to a new temporary file beside it, "NAME.part-XXXXXX" (unique, created exclusively), which
//   is flushed, synced and then renamed over NAME; an existing file keeps its permission bits
//   (and, where the system allows, its owner);
// - a symbolic link is followed to its last target, which is replaced the same way (the link
//   stays a link);
// - anything else (a device, a FIFO, a socket) is written in place: it is never renamed over,
//   nor truncated.
// Every failed or short write is kept and reported by commit(). A file that fails, or is
// abandoned (the destructor), leaves NAME as it was and no temporary file, also when the process
// is ended by SIGINT, SIGTERM or SIGHUP: the handler removes the temporary file, then ends the
// process by the same signal. A process killed by SIGKILL leaves its temporary file under its own
// name: nothing reads it as output, and a later write makes a new one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuvex::score {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile(); // an unfinished file is abandoned
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts writing path. False, with error set (the system's reason), when nothing can be
    // written there (a missing or read-only folder, a directory ...); nothing is left behind.
    bool open(const std::filesystem::path& path, std::string& error);

    // Appends bytes; false once any write has failed (the failure is kept for commit()).
    bool write(std::string_view bytes);

    // Writes out what is buffered, syncs and puts the file in place. False, with error set, when
    // anything failed; the old file is then as it was and no temporary file is left.
    bool commit(std::string& error);

    // Gives up the file: the temporary file is removed, the target left as it was.
    void abandon();

    // The system's error number of the first failed write, 0 while none failed.
    int failure() const { return err_; }

    // Whether the target is written in place (a device, a FIFO ...), not replaced.
    bool inPlace() const { return inPlace_; }

    // The temporary file being written ("" when writing in place or when nothing is open).
    const std::filesystem::path& tempPath() const { return temp_; }

    // Writes bytes whole to path: open, write, commit.
    static bool replace(const std::filesystem::path& path, std::string_view bytes,
                        std::string& error);

private:
    bool flushBuffer();
    void fail(int err);
    void releaseTemp();

    int fd_ = -1;
    int err_ = 0;
    bool inPlace_ = false;
    int slot_ = -1; // the temporary file's entry for the signal handler, -1 for none
    std::filesystem::path target_, temp_;
    std::string buffer_;
};

} // namespace zuvex::score
