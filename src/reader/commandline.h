#pragma once

// The bestellcode program apart from its file access: what the arguments ask for, and what to
// print and return for the inputs read. main.cpp only reads the inputs and writes the result.

#include <string>
#include <string_view>
#include <vector>

namespace reader {

inline constexpr int kExitValid = 0;
inline constexpr int kExitInvalid = 1;
inline constexpr int kExitNoCode = 2; // also a wrong call or an input that cannot be read

struct Arguments {
    bool help = false;
    bool version = false;
    bool json = false;
    std::vector<std::string> files; // "-" for standard input; none means standard input
    std::string error;              // German; set for a wrong call
};

Arguments parseArguments(const std::vector<std::string_view>& arguments);

std::string usage();

struct Input {
    std::string name; // "-" for standard input
    std::string bytes;
};

struct Outcome {
    std::string out;
    std::string err;
    int status = kExitValid;
};

// The report of every code in the inputs, in order. No code at all gives kExitNoCode; otherwise
// one invalid code gives kExitInvalid. An input without a code is named on the error output.
Outcome run(const std::vector<Input>& inputs, bool json);

} // namespace reader
