/*
 * Wraps POSIX calls and the error-code forms of the filesystem library, turning their failures
 * into false plus an optional reason through Fail. Both write methods end in WriteAtomically,
 * which fills a sibling file, syncs it, renames it over the target and then syncs the folder.
 * RemoveStaleTemporaries depends on the names built there: TempWriter takes the process number
 * back out of them, so the two must change together. ReadText is built on ReadBytes and shares its
 * size cap and its check for a file that grows.
 */
#include "platform/storage/FileStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace Platform {

namespace {

// A function-local static is built on first use, so the hook may be set during static
// initialization; an empty function means no hook.
std::function<bool(const FileStore::Path&)>& BeforeRename() {
    static std::function<bool(const FileStore::Path&)> hook;
    return hook;
}

// The result is false in every case, so a caller can report and return in one expression.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// A single write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at
// offset 4 with 6 left. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const FileStore::Path& folder) {
    // A bare file name has an empty parent path, which here stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The data has to be synced before the rename; otherwise a crash could leave the target's name on
// incomplete content.
bool WriteAtomically(const FileStore::Path& file, const uint8_t* data, size_t size, std::string* error) {
    // The process number keeps processes apart and the counter keeps writes within one process
    // apart. In process 42 the first write of "a.json" goes through "a.json.tmp~42-0".
    static std::atomic<unsigned> counter{0};
    FileStore::Path temp = file;
    temp += std::string(FileStore::kTempMarker) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp.string() + ": " + std::strerror(errno));
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno before the message is built.
    int savedErrno = errno;
    // The close comes first in the expression so that it runs even after a failed write; its own
    // failure fails the write too.
    ok = (::close(fd) == 0) && ok;
    if (ok && BeforeRename()) ok = BeforeRename()(temp);
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    // The target still has its old content on every way into this branch, so dropping the
    // temporary undoes the write.
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + file.string() + ": " + std::strerror(savedErrno));
    }
    SyncFolder(file.parent_path());
    return true;
}

// The writer's process of a temporary name, or 0 when the name is not one of this writer's.
pid_t TempWriter(const std::string& name) {
    // The last marker counts, as the target's own name may contain one. For "a.json.tmp~42-0" it
    // is found at 6, the rest is "42-0" and the result is 42.
    size_t at = name.rfind(FileStore::kTempMarker);
    if (at == std::string::npos || at == 0) return 0;
    std::string_view rest = std::string_view(name).substr(at + FileStore::kTempMarker.size());
    size_t dash = rest.find('-');
    // A number of at most 18 digits fits a long long, so stoll below cannot throw.
    auto digits = [](std::string_view d) {
        return !d.empty() && d.size() <= 18 && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    long long pid = std::stoll(std::string(rest.substr(0, dash)));
    // Zero must not pass as a process: kill would take it as the caller's own process group.
    return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

// Signal 0 delivers nothing and only tests for the process. A refusal for lack of permission means
// that it exists, so ESRCH alone counts as gone.
bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

size_t FileStore::RemoveStaleTemporaries(const Path& folder, int depth) {
    size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entry;  // a failure on one entry does not end the walk
        // Links are passed over before the folder test, which follows them, so the walk cannot
        // leave the tree or run in a circle.
        if (it->is_symlink(entry)) continue;
        if (it->is_directory(entry)) {
            // A depth of 2 covers the folder, its subfolders and theirs.
            if (depth > 0) removed += RemoveStaleTemporaries(it->path(), depth - 1);
            continue;
        }
        pid_t writer = TempWriter(it->path().filename().string());
        // A file whose writer still runs stays, this process included, since its write may be
        // under way.
        if (writer && it->is_regular_file(entry) && ProcessGone(writer) && std::filesystem::remove(it->path(), entry))
            ++removed;
    }
    return removed;
}

void FileStore::SetBeforeRenameHook(std::function<bool(const Path&)> hook) { BeforeRename() = std::move(hook); }

bool FileStore::Exists(const Path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool FileStore::Delete(const Path& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return !std::filesystem::exists(file, ec) || Fail(error, file.string() + " is not a file");
    // No removal and no error means the file vanished after the check above, which still counts as
    // deleted.
    if (!std::filesystem::remove(file, ec) && ec)
        return Fail(error, "cannot delete " + file.string() + ": " + ec.message());
    return true;
}

bool FileStore::MakeFolders(const Path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder's presence decides, because create_directories also returns false for one that
    // already existed.
    if (std::filesystem::is_directory(folder, ec)) return true;
    return Fail(error, "cannot create folder " + folder.string() + (ec ? ": " + ec.message() : ""));
}

bool FileStore::WriteBytes(const Path& file, const std::vector<uint8_t>& bytes, std::string* error) {
    return WriteAtomically(file, bytes.data(), bytes.size(), error);
}

bool FileStore::WriteText(const Path& file, std::string_view text, std::string* error) {
    return WriteAtomically(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

bool FileStore::ReadBytes(const Path& file, std::vector<uint8_t>& out, size_t maxBytes, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Fail(error, file.string() + " does not exist");
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return Fail(error, "cannot read " + file.string() + ": " + ec.message());
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes) return Fail(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // A file that grew after its size was taken is refused rather than read past the cap.
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Reaching the end early is no failure: a file that shrank gives the bytes that were left.
    if (!in && !in.eof()) return Fail(error, "cannot read " + file.string());
    data.resize(static_cast<size_t>(in.gcount()));
    if (in.peek() != std::ifstream::traits_type::eof())
        return Fail(error, file.string() + " changed while it was read");
    // The caller's buffer changes only here, so a failed read leaves it as it was.
    out = std::move(data);
    return true;
}

bool FileStore::ReadText(const Path& file, std::string& out, size_t maxBytes, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadBytes(file, bytes, maxBytes, error)) return false;
    size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    out.assign(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip);
    return true;
}

// An empty extension matches every regular file. The sort is needed because directory iteration
// has no defined order.
std::vector<FileStore::Path> FileStore::List(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileStore::PlainFileName(std::string_view name) {
    std::string out;
    for (unsigned char c : name)
        out += (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') ? '_' : static_cast<char>(c);
    // Each pass shortens the text by one, so the loop ends; "../a:b" is ".._a_b" here and leaves
    // as "__a_b".
    for (size_t at; (at = out.find("..")) != std::string::npos;) {
        out.erase(at, 1);  // ".." becomes "_"
        out[at] = '_';
    }
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!out.empty() && blank(out.back())) out.pop_back();
    while (!out.empty() && blank(out.front())) out.erase(out.begin());
    // Names are limited to 255 bytes on common file systems; cut on a character boundary.
    constexpr size_t kMaxBytes = 200;
    if (out.size() > kMaxBytes) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character fills
        // bytes 199 to 201, byte 200 is such a byte and the cut moves back to 199, dropping the
        // character whole.
        size_t cut = kMaxBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    if (out.empty() || out == ".") return "_";
    return out;
}

}  // namespace Platform
