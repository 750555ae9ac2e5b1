#pragma once
// Every line goes to the platform log, to the --log file when one is open, and to an in-memory
// sink that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class Log {
public:
    static void Line(std::string_view text);
    // Opens (appending) the file that every later line is copied to; false when it cannot.
    static bool OpenFile(const std::string& path);
    // False when a line could not be written to it (a full device), or it could not be closed.
    static bool CloseFile();
    // The in-memory sink: every line since the last Clear.
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view text);
    static void Clear();
};

}  // namespace sq
