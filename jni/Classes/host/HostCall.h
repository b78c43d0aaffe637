// The values that cross the host seam: the arguments of one static call into
// the host and what it answered.
//
//     HostSeam::callStatic(kClass, "GASendEvent", "(Ljava/lang/String;...)V",
//                          {HostArg::ofString(category), ...});
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostArg {
    enum class Type { Int, Bool, Long, Float, Double, String };

    Type type = Type::Int;
    int64_t intValue = 0;     // Int, Bool (0 or 1), Long
    double realValue = 0.0;   // Float, Double
    std::string text;         // String
    bool isNull = false;      // a String passed as a null pointer

    static HostArg ofInt(int value);
    static HostArg ofBool(bool value);
    static HostArg ofLong(int64_t value);
    static HostArg ofFloat(float value);
    static HostArg ofDouble(double value);
    // A null pointer stays distinguishable from an empty text.
    static HostArg ofString(const char* value);
    static HostArg ofString(const std::string& value);
};

using HostArgs = std::vector<HostArg>;

struct HostResult {
    bool found = false;       // false: the class or method does not exist
    int intValue = 0;         // "I" results; 0 when not found
    bool boolValue = false;   // "Z" results; false when not found
    std::string text;         // "Ljava/lang/String;" results

    static HostResult missing() { return HostResult(); }
};
