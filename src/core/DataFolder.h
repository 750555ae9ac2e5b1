#pragma once
// The folder that holds the preference store and the user data file.
#include <string>

namespace sq {

class DataFolder {
public:
    // `overrideDir` (from --data-dir) when not empty, otherwise the platform's per-user folder for
    // the game (on Linux ~/.local/share/squish). Made if missing and checked writable. Returns the
    // folder, or "" with `error` naming the folder and the reason.
    static std::string Resolve(const std::string& overrideDir, std::string& error);
    static std::string Join(const std::string& folder, const std::string& file);
};

}  // namespace sq
