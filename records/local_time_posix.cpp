/*
 * Uses localtime_r, which fills the caller's struct instead of shared storage.
 */
#include <ctime>

#include "records/local_time.h"

std::tm localTimeOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}
