#pragma once
// The files the game keeps: the per-user data folder and whole-file reads and writes. Every
// operation gives its outcome as a value; nothing throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

// ok, or an error naming the file or folder and the reason.
struct FileResult {
    bool ok = false;
    std::string error;
};
struct FolderResult : FileResult {
    std::string path;
};
struct ExistsResult : FileResult {
    bool exists = false;
};
struct MoveResult : FileResult {
    std::string path;  // where the file went
};
struct ReadResult : FileResult {
    std::string bytes;
};

class Files {
public:
    // `overrideDir` when not empty, otherwise the platform's per-user folder for `appName` (on
    // Linux ~/.local/share/<appName>). Made if missing and checked writable.
    static FolderResult DataFolder(const std::string& appName, const std::string& overrideDir);
    // The folder of the running program, where the build puts the files it makes for it; empty
    // when the platform cannot tell.
    static std::string ProgramFolder();
    static std::string Join(const std::string& folder, const std::string& file);

    // Fails only when the answer cannot be known (a folder on the way that cannot be searched).
    static ExistsResult Exists(const std::string& path);
    // A file longer than `maxBytes` is an error, found before more than that is read; so is
    // anything but a regular file, found without waiting on it (a FIFO would block the open).
    static ReadResult ReadAll(const std::string& path, size_t maxBytes = SIZE_MAX);
    // Writes a temporary file beside `path`, syncs it and renames it over `path`, so a reader (or
    // the next run, after a crash) finds the old file or the whole new one, never a part.
    static FileResult WriteAtomic(const std::string& path, std::string_view bytes);
    // Renames `path` (a file or a folder) to `path + suffix`, or to `path + suffix + ".2"` and on
    // when that is taken: a file kept aside earlier is never replaced.
    static MoveResult MoveAside(const std::string& path, const std::string& suffix);
    // Removes the temporary files that WriteAtomic of `path` left when it was cut off (a crash, a
    // kill), and returns their names. One that another program is writing is left alone.
    static std::vector<std::string> RemoveLeftovers(const std::string& path);
    // Called after every committed change in the data folder. In a browser the folder lives in
    // memory and this copies it to IndexedDB; elsewhere the change is already on the disk.
    static void WriteThrough();
};

}  // namespace sq
