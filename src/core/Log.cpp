/*
 * Copies each log line to the platform log, the open file if there is one, and a list in memory.
 * The three pieces of state live in function-local statics, built on first use, so logging works
 * even during static initialisation.
 */
#include "core/Log.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

namespace sq {

namespace {
std::vector<std::string>& Sink() {
    static std::vector<std::string> lines;
    return lines;
}
FILE*& File() {
    static FILE* file = nullptr;
    return file;
}
bool& FileFailed() {
    static bool failed = false;
    return failed;
}
}  // namespace

void Log::Line(std::string_view text) {
    std::string line(text);
    SDL_Log("%s", line.c_str());
    if (FILE* f = File()) {
        // Flushing each line brings a write error out at once; it is remembered until CloseFile
        // reports it.
        if (std::fprintf(f, "%s\n", line.c_str()) < 0 || std::fflush(f) != 0) FileFailed() = true;
    }
    Sink().push_back(std::move(line));
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    File() = std::fopen(path.c_str(), "a");
    return File() != nullptr;
}

bool Log::CloseFile() {
    // Reading the flag also resets it, so one file's failure is not blamed on the next.
    bool ok = !std::exchange(FileFailed(), false);
    if (File() && std::fclose(File()) != 0) ok = false;
    File() = nullptr;
    return ok;
}

const std::vector<std::string>& Log::Lines() {
    return Sink();
}

bool Log::Contains(std::string_view text) {
    for (const auto& l : Sink())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    Sink().clear();
}

}  // namespace sq
