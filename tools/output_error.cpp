#include "tools/output_error.h"

#include <cerrno>
#include <iostream>
#include <streambuf>

namespace {

// Passes everything on to standard output's own buffer and notes errno where it fails.
class FirstErrorKeeper : public std::streambuf {
  public:
    explicit FirstErrorKeeper(std::streambuf* inner) : inner(inner) {}
    int error = 0;

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const int before = errno;
        errno = 0;
        const int_type result = inner->sputc(traits_type::to_char_type(c));
        note(traits_type::eq_int_type(result, traits_type::eof()), before);
        return result;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const int before = errno;
        errno = 0;
        const std::streamsize written = inner->sputn(text, count);
        note(written != count, before);
        return written;
    }
    int sync() override {
        const int before = errno;
        errno = 0;
        const int result = inner->pubsync();
        note(result != 0, before);
        return result;
    }

  private:
    // Keeps the first failure's errno; a write that went through gives the caller's errno
    // back, so that a read failure reported after it still says what it was.
    void note(bool failed, int before) {
        if (!failed) {
            errno = before;
        } else if (error == 0) {
            error = errno != 0 ? errno : EIO;
        }
    }
    std::streambuf* inner;
};

FirstErrorKeeper* keeper = nullptr;

}  // namespace

void keepFirstOutputError() {
    // Never destroyed: std::cout is flushed through it after every static object is gone.
    keeper = new FirstErrorKeeper(std::cout.rdbuf());
    std::cout.rdbuf(keeper);
}

int firstOutputError() {
    return keeper != nullptr ? keeper->error : 0;
}
