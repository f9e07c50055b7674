/*
 * Stamps each entry with the UTC time and writes it as one line to a shared stream. The public
 * methods all end in line(), which builds the text before taking the mutex and flushes while
 * holding it, so lines from several threads do not mix.
 */
#include "server/http/RequestLog.h"

#include <chrono>
#include <ctime>
#include <string>

namespace server {

namespace {

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the local tm, so concurrent callers share no static buffer.
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

}  // namespace

void RequestLog::line(std::string_view text) {
    const std::string stamped = timestamp() + " " + std::string(text) + "\n";
    std::lock_guard lock(mutex_);
    out_ << stamped << std::flush;
}

void RequestLog::request(std::string_view method, std::string_view path, int status) {
    line(std::string(method) + " " + std::string(path) + " " + std::to_string(status));
}

void RequestLog::error(std::string_view message) {
    line("error: " + std::string(message));
}

void RequestLog::info(std::string_view message) {
    line(message);
}

}  // namespace server
