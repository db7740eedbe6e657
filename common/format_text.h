#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

// One argument of formatText: a whole number of any width, or a text.
struct FormatArg {
    bool isText = false;
    std::int64_t number = 0;
    const char* text = "";

    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    FormatArg(T value) : number(static_cast<std::int64_t>(value)) {}
    FormatArg(const char* value) : isText(true), text(value ? value : "") {}
    FormatArg(const std::string& value) : isText(true), text(value.c_str()) {}
};

// Writes `format` into buffer[0..size), replacing %d, %0Nd and %s with the arguments in
// turn and %% with a percent sign. Never writes past `size` and always terminates the text
// when size > 0; returns the length written. A conversion without its argument, or whose
// argument has the other kind, is written as nothing.
std::size_t formatText(char* buffer, std::size_t size, const char* format,
                       std::initializer_list<FormatArg> args);

template <std::size_t N, typename... Args>
std::size_t formatText(std::array<char, N>& buffer, const char* format, const Args&... args) {
    return formatText(buffer.data(), N, format, {FormatArg(args)...});
}
