#include "records/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool writeTextFile(const std::string& path, const std::string& text, bool createOnly, int& error) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), createOnly ? "wx" : "w");
    if (file == nullptr) {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    error = errno != 0 ? errno : EIO;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) {
        error = 0;
        return true;
    }
    if (!closed && errno != 0) {
        error = errno;
    }
    return false;
}

std::string errorText(int error) {
    return std::strerror(error);
}
