#pragma once
// The input script: one command a line, '#' starts a comment, blank lines are fine.
//   wait SECONDS
//   down FINGER X Y | move FINGER X Y | up FINGER | cancel FINGER
//   tap X Y
//   tap-ui NAME
//   wait-ui NAME [SECONDS]
//   key down NAME | key up NAME
//   screenshot FILE
// X Y are pixels with the origin top-left, as in a screenshot; "world X Y" in their place is a
// world position. FINGER is an integer, 0 or more. A key name or a file is the rest of the line
// (key names such as "AC Back" hold spaces). wait-ui waits until the UI element is shown and can
// be tapped, for at most SECONDS (10 unless given), and fails after that.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class InputScript {
public:
    enum class Kind {
        Wait,
        Down,
        Move,
        Up,
        Cancel,
        Tap,
        TapUi,
        WaitUi,
        KeyDown,
        KeyUp,
        Screenshot
    };
    static constexpr double kWaitUiSeconds = 10;
    // Far more than any hand-written or recorded session needs.
    static constexpr size_t kMaxBytes = size_t(4) << 20;
    struct Command {
        Kind kind = Kind::Wait;
        int line = 0;
        int64_t finger = 0;
        double x = 0, y = 0;  // top-left pixels, or world units when isWorld
        bool isWorld = false;
        std::string name;    // UI element, key name or screenshot file
        double seconds = 0;  // a wait, or the longest a wait-ui waits
    };

    std::vector<Command> commands;

    // Replaces the commands with those of text. Returns "" or the first error as
    // "script line N: " and what is wrong.
    std::string Parse(std::string_view text);
    // Reads and parses a file; an unreadable file, or one over kMaxBytes, is an error too.
    std::string Load(const std::string& path);
};

}  // namespace sq
