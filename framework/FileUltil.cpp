/*
 * Reads, writes, lists and deletes files, and hands failures back as return values. Both read
 * functions rely on ReadRegular, which opens, checks and reads a file through a single descriptor.
 * Both write functions create the folder, pass the content to FileStore and log a failure through
 * Report.
 */
#include "framework/FileUltil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"

namespace VexaFramework {

using Platform::FileStore;

namespace {
// The folder is the path up to its last '/'; a path without one has no folder to make.
bool MakeFolder(const std::string& path, std::string& error) {
    // "mods/a.png" makes "mods"; for "/a.png" the slash is at 0 and the folder is the root, so
    // there is nothing to make.
    size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 || FileStore::MakeFolders(path.substr(0, slash), &error);
}

bool Report(bool ok, const std::string& path, const std::string& error) {
    if (!ok) Platform::Log::Error("FileUltil: " + path + ": " + error);
    return ok;
}

// symlink_status looks at the link itself, not its target. A missing path has another file type
// and gives false, and the error_code overload reports through ec instead of throwing.
bool RegularNotLink(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The checks and the read go through one descriptor opened without following a link, so a file
// swapped for a link or a FIFO after a listing is refused instead of followed or waited on.
bool ReadRegular(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string* error) {
    // O_NONBLOCK lets a FIFO open at once instead of waiting for a writer, so the kind check below
    // can refuse it. O_NOFOLLOW makes a link fail with ELOOP, which gets its own message.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, errno == ELOOP ? "a symbolic link" : std::string("cannot open: ") + std::strerror(errno));
    struct stat st {};
    // From here on a failure only clears ok instead of returning, so every path reaches the close.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) Fail(error, "cannot read its kind");
    else if (!S_ISREG(st.st_mode)) ok = Fail(error, "not a regular file");
    else if (static_cast<uint64_t>(st.st_size) > maxBytes)
        ok = Fail(error, "larger than " + std::to_string(maxBytes) + " bytes");
    std::vector<uint8_t> data;
    if (ok) {
        // One byte past the cap shows a file that grew after its size was taken.
        data.resize(static_cast<size_t>(st.st_size) + 1);
        // For a file of 10 bytes the buffer holds 11: the first read may bring 10, and the next
        // returns 0 and ends the loop.
        size_t got = 0;
        while (ok && got < data.size()) {
            // A read may return fewer bytes than asked for, so each round continues at got; an
            // interrupted call is simply repeated.
            ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = Fail(error, std::string("cannot read: ") + std::strerror(errno));
            else if (n == 0) break;
            else got += static_cast<size_t>(n);
        }
        if (ok && got > maxBytes) ok = Fail(error, "larger than " + std::to_string(maxBytes) + " bytes");
        // Cuts the spare byte, leaving exactly what was read.
        data.resize(got);
    }
    ::close(fd);
    // The caller's vector is touched only on success.
    if (ok) out = std::move(data);
    return ok;
}
}  // namespace

bool FileUltil::IsFileExists(const std::string& path) { return RegularNotLink(path); }

void FileUltil::DeleteFile(const std::string& path) { FileStore::Delete(path); }

bool FileUltil::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, bool) {
    std::string error;
    // Report takes error by reference, so it sees the text that the first argument's calls put
    // there.
    return Report(MakeFolder(path, error) && FileStore::WriteBytes(path, bytes, &error), path, error);
}

bool FileUltil::WriteFile(const std::string& path, std::string_view text, bool) {
    std::string error;
    return Report(MakeFolder(path, error) && FileStore::WriteText(path, text, &error), path, error);
}

std::optional<std::string> FileUltil::ReadFile(const std::string& path, size_t maxBytes, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadRegular(path, maxBytes, bytes, error)) return std::nullopt;
    // Skips the three bytes EF BB BF; the size test keeps shorter and empty files from being
    // indexed.
    size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    return std::string(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip);
}

std::optional<std::vector<uint8_t>> FileUltil::ReadFileByte(const std::string& path, size_t maxBytes,
                                                            std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadRegular(path, maxBytes, bytes, error)) return std::nullopt;
    return bytes;
}

std::vector<std::string> FileUltil::GetAllFilesNameInDirectory(const std::string& folder, std::string_view extension) {
    std::vector<std::string> paths;
    // The extension is given without its dot: "png" becomes ".png".
    std::string suffix(1, '.');
    suffix.append(extension);
    for (const auto& p : FileStore::List(folder, suffix))
        if (RegularNotLink(p.string())) paths.push_back(p.string());
    return paths;
}

}  // namespace VexaFramework
