#pragma once

#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

// Starts threads until `allowed` have been started, then refuses as a system out of threads
// does; counts what it was asked for and what it started.
struct LimitedStarter {
    int allowed;
    std::shared_ptr<int> asked = std::make_shared<int>(0);
    std::shared_ptr<int> started = std::make_shared<int>(0);

    std::thread operator()(std::function<void()> body) const {
        ++*asked;
        if (*started >= allowed) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        ++*started;
        return std::thread(std::move(body));
    }
};
