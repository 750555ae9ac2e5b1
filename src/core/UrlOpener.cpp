/*
 * Opens an address through SDL, unless a replacement is set, which then takes the whole call. On
 * desktop Linux the PATH is searched for xdg-open first, and failure is reported before SDL is
 * asked.
 */
#include "core/UrlOpener.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace sq {

std::function<bool(const std::string&, std::string&)> UrlOpener::replacement;

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// SDL hands the address to xdg-open without waiting for it, so a desktop without xdg-open would
// report success; look for it first.
bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        // Without a colon, dir has taken all that remained and rest becomes empty, ending the
        // loop: "/usr/bin:/bin" yields two directories.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        std::error_code ec;
        auto file = std::filesystem::path(dir) / program;
        // The error_code overload makes an unreadable or missing directory count as not found
        // instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) return true;
    }
    return false;
}
#endif

}  // namespace

bool UrlOpener::Open(const std::string& url, std::string& error) {
    if (replacement) return replacement(url, error);
#if defined(__linux__) && !defined(__ANDROID__)
    if (!OnPath("xdg-open")) {
        error = "no xdg-open on this system";
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace sq
