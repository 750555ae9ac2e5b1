#pragma once
// The device's local date. Tests pin it so that date rules can be checked on any day.
#include <optional>

namespace sq {

struct LocalDate {
    int year = 1970, month = 1, day = 1;
};

class Clock {
public:
    static LocalDate Today();
    static std::optional<LocalDate> pinnedToday;  // tests only
};

}  // namespace sq
