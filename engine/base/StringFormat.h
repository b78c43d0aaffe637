// printf-style formatting into a std::string, for the log and the engine's
// string objects.
#pragma once

#include <cstdarg>
#include <string>

namespace loom {

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args);

}  // namespace loom
