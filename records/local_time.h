#pragma once

#include <ctime>

// The local broken-down time of a calendar time, by the platform's thread-safe conversion.
std::tm localTimeOf(std::time_t when);
