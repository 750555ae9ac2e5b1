/*
 * Gives the local date from the system clock, or pinnedToday while that is set.
 */
#include "core/Clock.h"

#include <ctime>

namespace sq {

std::optional<LocalDate> Clock::pinnedToday;

LocalDate Clock::Today() {
    if (pinnedToday) return *pinnedToday;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace sq
