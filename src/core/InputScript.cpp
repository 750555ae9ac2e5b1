/*
 * Turns script text into a list of commands, stopping at the first error. Load reads a whole file
 * and hands it to Parse, which cuts the text into lines, splits each into words and lets
 * ParseCommand fill one command. The helpers share one convention: an empty string means success,
 * anything else is the error message, to which Parse adds the line number. The words are views
 * into the caller's text, so that text must outlive the parsing; what a command keeps as its name
 * is copied.
 */
#include "core/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/CharConv.h"
#include "core/Input.h"
#include "core/Quote.h"

namespace sq {

namespace {

// Counting '\r' as a space lets files with Windows line ends parse like any others.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Words of a line up to a comment; a '#' only starts one at the start of a word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // This test runs only where a word would start, so "a#b" stays one word while "a #b" ends
        // after "a".
        if (i == line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The words from `first` on, as they stand in the line.
std::string Rest(const std::vector<std::string_view>& words, size_t first) {
    // Both pointers lie in the same line because every word is a view of it, so the spaces between
    // words survive: "key down AC Back # x" yields "AC Back". At least one word must exist at
    // `first`.
    const char* begin = words[first].data();
    const char* end = words.back().data() + words.back().size();
    return std::string(begin, end);
}

std::string ReadNumber(std::string_view w, double& out) {
    auto r = FromChars(w.data(), w.data() + w.size(), out);
    // The whole word must be used up, so "12px" is refused, and so are infinity and NaN, which
    // would slip past the callers' checks for negative values.
    if (r.ec != std::errc() || r.ptr != w.data() + w.size() || !std::isfinite(out))
        return Quote(w) + " is not a number";
    return "";
}

std::string ReadFinger(std::string_view w, int64_t& out) {
    auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    // "1.5" stops at the dot and fails here, while "-1" parses as a number and is turned away by
    // the range check below.
    if (r.ec != std::errc() || r.ptr != w.data() + w.size())
        return Quote(w) + " is not a finger number";
    if (out < 0) return "finger must be 0 or more";
    return "";
}

std::string NoMore(const std::vector<std::string_view>& words, size_t used) {
    // `used` counts the words the command has consumed, the verb included, so it is also the index
    // of the first surplus word.
    return words.size() > used ? "extra argument " + Quote(words[used]) : "";
}

// Reads "X Y" or "world X Y" from words[at]; `usage` names the command's form.
std::string ReadPoint(const std::vector<std::string_view>& words, size_t at, const char* usage,
                      InputScript::Command& c) {
    c.isWorld = words.size() > at && words[at] == "world";
    // Stepping over "world" lets both forms share the code below. For "tap world 3 4", `at` goes
    // from 1 to 2, the coordinates are words 2 and 3, and a fifth word would be an error.
    if (c.isWorld) ++at;
    if (words.size() < at + 2) return std::string(usage);
    if (auto e = ReadNumber(words[at], c.x); !e.empty()) return e;
    if (auto e = ReadNumber(words[at + 1], c.y); !e.empty()) return e;
    return NoMore(words, at + 2);
}

std::string ParseCommand(const std::vector<std::string_view>& words, InputScript::Command& c) {
    using Kind = InputScript::Kind;
    // Parse skips lines without words, so there is always a first one.
    std::string_view verb = words[0];
    if (verb == "wait") {
        c.kind = Kind::Wait;
        if (words.size() < 2) return "wait needs SECONDS";
        if (auto e = ReadNumber(words[1], c.seconds); !e.empty()) return e;
        if (c.seconds < 0) return "wait must not be negative";
        return NoMore(words, 2);
    }
    if (verb == "down" || verb == "move") {
        c.kind = verb == "down" ? Kind::Down : Kind::Move;
        const char* usage = verb == "down" ? "down needs FINGER X Y" : "move needs FINGER X Y";
        if (words.size() < 2) return usage;
        if (auto e = ReadFinger(words[1], c.finger); !e.empty()) return e;
        return ReadPoint(words, 2, usage, c);
    }
    if (verb == "up" || verb == "cancel") {
        c.kind = verb == "up" ? Kind::Up : Kind::Cancel;
        if (words.size() < 2) return verb == "up" ? "up needs FINGER" : "cancel needs FINGER";
        if (auto e = ReadFinger(words[1], c.finger); !e.empty()) return e;
        return NoMore(words, 2);
    }
    if (verb == "tap") {
        c.kind = Kind::Tap;
        return ReadPoint(words, 1, "tap needs X Y", c);
    }
    if (verb == "tap-ui") {
        c.kind = Kind::TapUi;
        if (words.size() < 2) return "tap-ui needs NAME";
        c.name = words[1];
        return NoMore(words, 2);
    }
    if (verb == "wait-ui") {
        c.kind = Kind::WaitUi;
        if (words.size() < 2) return "wait-ui needs NAME";
        c.name = words[1];
        // The default is set before the optional third word is looked at, so returning early
        // leaves a valid limit.
        c.seconds = InputScript::kWaitUiSeconds;
        if (words.size() < 3) return "";
        if (auto e = ReadNumber(words[2], c.seconds); !e.empty()) return e;
        if (c.seconds < 0) return "wait-ui must not wait a negative time";
        return NoMore(words, 3);
    }
    if (verb == "key") {
        if (words.size() < 3 || (words[1] != "down" && words[1] != "up"))
            return "key needs down or up and a NAME";
        c.kind = words[1] == "down" ? Kind::KeyDown : Kind::KeyUp;
        c.name = Rest(words, 2);
        // Input ignores longer key names, so one is reported here rather than having no effect
        // during the replay.
        if (c.name.size() > size_t(Input::kMaxKeyName)) return "key name too long";
        return "";
    }
    if (verb == "screenshot") {
        c.kind = Kind::Screenshot;
        if (words.size() < 2) return "screenshot needs FILE";
        c.name = Rest(words, 1);
        return "";
    }
    return "unknown command " + Quote(verb);
}

}  // namespace

std::string InputScript::Parse(std::string_view text) {
    commands.clear();
    int lineNo = 0;
    size_t pos = 0;
    // With <= the text after the last newline counts as a line too, even when empty. For "a\n" the
    // second pass starts at 2, the text's size, finds nothing, and sets pos to 3, which ends the
    // loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        auto words = Words(line);
        if (words.empty()) continue;
        Command c;
        c.line = lineNo;
        if (auto e = ParseCommand(words, c); !e.empty()) {
            // A failed parse leaves no commands, so a caller cannot run the part before the error.
            commands.clear();
            return "script line " + std::to_string(lineNo) + ": " + e;
        }
        commands.push_back(std::move(c));
    }
    return "";
}

std::string InputScript::Load(const std::string& path) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    bool ok = f != nullptr;
    if (f) {
        // One byte past the limit tells a file that is too big (or endless, like /dev/zero).
        text.resize(kMaxBytes + 1);
        // Shrinks the buffer to the bytes actually read. A short count can mean end of file or a
        // failure, so ferror decides, and it has to be asked before the file is closed.
        text.resize(std::fread(text.data(), 1, text.size(), f));
        ok = !std::ferror(f);
        std::fclose(f);
    }
    if (!ok) {
        commands.clear();
        return "cannot read script " + Quote(path);
    }
    if (text.size() > kMaxBytes) {
        commands.clear();
        return "script " + Quote(path) + " is larger than " + std::to_string(kMaxBytes >> 20) +
               " MiB";
    }
    return Parse(text);
}

}  // namespace sq
