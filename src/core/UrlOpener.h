#pragma once
// Hands an address to the platform's browser or store app.
#include <functional>
#include <string>

namespace sq {

class UrlOpener {
public:
    // False, with the reason in `error`, when nothing on this system could take the address.
    static bool Open(const std::string& url, std::string& error);
    // Tests set this so that no browser starts; empty means the platform.
    static std::function<bool(const std::string& url, std::string& error)> replacement;
};

}  // namespace sq
