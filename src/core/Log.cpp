/*
 * Copies each line to SDL's log, to the open file if there is one, and to a list in memory. The
 * list and the file handle are function-local statics, made on first use, so logging works even
 * while other globals are being constructed.
 */
#include "core/Log.h"

#include <SDL.h>

#include <cstdio>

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
}  // namespace

void Log::Line(std::string_view text) {
    std::string line(text);
    // The "%s" keeps percent signs in the text from being read as a format.
    SDL_Log("%s", line.c_str());
    if (FILE* f = File()) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fflush(f);
    }
    Sink().push_back(std::move(line));
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    File() = std::fopen(path.c_str(), "a");
    return File() != nullptr;
}

void Log::CloseFile() {
    if (File()) std::fclose(File());
    File() = nullptr;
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
