#include "core/DataFolder.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sq {

std::string DataFolder::Resolve(const std::string& overrideDir, std::string& error) {
    namespace fs = std::filesystem;
    std::string folder = overrideDir;
    if (folder.empty()) {
        // An empty organisation keeps the folder one level deep: ~/.local/share/squish/.
        char* pref = SDL_GetPrefPath("", "squish");
        if (!pref) {
            error = std::string("no data folder: the per-user folder cannot be found (") +
                    SDL_GetError() + ")";
            return "";
        }
        folder = pref;
        SDL_free(pref);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        error = "data folder " + folder + " cannot be made: " + ec.message();
        return "";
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
    if (!written) {
        error = "data folder " + folder + " is not writable: " + std::strerror(reason);
        return "";
    }
    error.clear();
    return folder;
}

std::string DataFolder::Join(const std::string& folder, const std::string& file) {
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

}  // namespace sq
