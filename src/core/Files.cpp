#include "core/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/Quote.h"

namespace sq {

namespace {

namespace fs = std::filesystem;

constexpr char kTempMark[] = ".tmp-";

template <class Result>
Result Failed(const std::string& what, int reason) {
    Result r;
    r.error = what + ": " + std::strerror(reason);
    return r;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Moves `path` to `target` unless that name is taken (errno is EEXIST then). A link fails
// rather than replace a name; a folder cannot be linked, so it is renamed once its new name is
// seen to be free.
bool MoveIfFree(const std::string& path, const std::string& target, bool folder) {
    if (folder) {
        struct stat taken {};
        if (::lstat(target.c_str(), &taken) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(path.c_str(), target.c_str()) == 0;
    }
    if (::link(path.c_str(), target.c_str()) != 0) return false;
    if (::unlink(path.c_str()) == 0) return true;
    int reason = errno;
    ::unlink(target.c_str());
    errno = reason;
    return false;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FolderResult Files::DataFolder(const std::string& appName, const std::string& overrideDir) {
    FolderResult r;
    std::string folder = overrideDir;
    if (folder.empty()) {
        // An empty organisation keeps the folder one level deep: ~/.local/share/<appName>/.
        char* pref = SDL_GetPrefPath("", appName.c_str());
        if (!pref) {
            r.error = std::string("no data folder: the per-user folder cannot be found (") +
                      SDL_GetError() + ")";
            return r;
        }
        folder = pref;
        SDL_free(pref);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        r.error = "data folder " + Quote(folder) + " cannot be made: " + ec.message();
        return r;
    }
    // Permissions alone do not tell (root writes anywhere, read-only mounts ignore them): try it.
    const std::string probe = Join(folder, ".write-probe");
    FILE* f = std::fopen(probe.c_str(), "wb");
    bool written = f != nullptr;
    int reason = errno;
    if (f) {
        written = std::fputc('x', f) != EOF;
        if (std::fclose(f) != 0) written = false;  // a full disk shows here, when the byte lands
        reason = errno;
        std::remove(probe.c_str());
    }
    if (!written)
        return Failed<FolderResult>("data folder " + Quote(folder) + " is not writable", reason);
    r.ok = true;
    r.path = folder;
    return r;
}

std::string Files::ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::string Files::Join(const std::string& folder, const std::string& file) {
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

ExistsResult Files::Exists(const std::string& path) {
    ExistsResult r;
    std::error_code ec;
    r.exists = fs::exists(path, ec);  // a missing file or folder is no error
    if (ec) {
        r.error = "cannot tell whether " + Quote(path) + " exists: " + ec.message();
        return r;
    }
    r.ok = true;
    return r;
}

ReadResult Files::ReadAll(const std::string& path, size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failed<ReadResult>("cannot read " + Quote(path), errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) return Failed<ReadResult>("cannot read " + Quote(path), EISDIR);
        ReadResult refused;
        refused.error = "cannot read " + Quote(path) + ": not a regular file";
        return refused;
    }
    ReadResult r;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int reason = errno;
            ::close(fd);
            return Failed<ReadResult>("cannot read " + Quote(path), reason);
        }
        if (n == 0) break;
        if (static_cast<size_t>(n) > maxBytes - r.bytes.size()) {
            ::close(fd);
            r.bytes.clear();
            r.error = "cannot read " + Quote(path) + ": longer than " + std::to_string(maxBytes) +
                      " bytes";
            return r;
        }
        r.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    r.ok = true;
    return r;
}

FileResult Files::WriteAtomic(const std::string& path, std::string_view bytes) {
    // Same folder, so the rename stays on one file system and replaces the file in one step.
    std::string temp = path + kTempMark + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failed<FileResult>("cannot write " + Quote(path), errno);
    ::flock(fd, LOCK_EX);  // ours until it is renamed: RemoveLeftovers keeps off it
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int reason = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Failed<FileResult>("cannot write " + Quote(path), reason);
    }
    // The new name itself reaches the disk with the folder's entry. The file is already in place,
    // so a folder that cannot be synced costs only durability against power loss.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    WriteThrough();
    FileResult r;
    r.ok = true;
    return r;
}

void Files::WriteThrough() {
#ifdef __EMSCRIPTEN__
    // The page's loader mounted the folder and keeps its copies; the build's tools have none.
    EM_ASM(if (Module.writeData) Module.writeData());
#endif
}

MoveResult Files::MoveAside(const std::string& path, const std::string& suffix) {
    struct stat info {};
    const bool folder = ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    constexpr int kTries = 100;
    for (int n = 1; n <= kTries; ++n) {
        // Appended piece by piece: gcc 12 warns falsely (-Wrestrict) on "." + std::string.
        std::string target = path + suffix;
        if (n > 1) {
            target += '.';
            target += std::to_string(n);
        }
        if (!MoveIfFree(path, target, folder)) {
            if (errno == EEXIST) continue;
            return Failed<MoveResult>("cannot keep " + Quote(path) + " aside as " + Quote(target),
                                      errno);
        }
        MoveResult r;
        r.ok = true;
        r.path = target;
        return r;
    }
    MoveResult r;
    r.error =
        "cannot keep " + Quote(path) + " aside: " + std::to_string(kTries) + " are kept already";
    return r;
}

std::vector<std::string> Files::RemoveLeftovers(const std::string& path) {
    std::vector<std::string> removed;
    const std::string folder = FolderOf(path);
    const std::string prefix = path.substr(path.rfind('/') + 1) + kTempMark;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        const std::string name = entry.filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // A write in progress holds its file's lock; only the left ones can be had.
        int fd = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.c_str()) == 0)
            removed.push_back(name);
        ::close(fd);
    }
    return removed;
}

}  // namespace sq
