// The readers of outside bytes, each as a target that a fuzzer feeds and the tests replay from kept inputs.
#pragma once

#include "platform/base/bytes.h"

#include <span>
#include <string>
#include <vector>

namespace test {
class App;
} // namespace test

namespace fuzz {

using platform::Bytes;
using platform::ByteView;

struct Target {
    const char* name;
    /// Reads the bytes as the program or library would, then paints and saves what it made of them. False when they
    /// were refused.
    bool (*run)(ByteView bytes);
    /// Well-formed inputs, written by the program's or the library's own writers, from which fuzzing starts.
    std::vector<Bytes> (*seeds)();
};

int Register(const Target& target);
std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

/// The program, started once for the whole run, with a chart open to paste into. Targets of the libraries that need
/// windows make them here too.
test::App& Program();

/// Where a target may leave files; the folder lives as long as the process.
std::string ScratchFile(std::string_view name);
/// The shipped data of the build tree: samples, palettes, help.
std::string ShareFolder();
std::vector<Bytes> FilesIn(const std::string& folder, std::string_view extension);

} // namespace fuzz

#define LUMADRAFT_FUZZ_TARGET(name, seeds)                                                                             \
    static bool FuzzTarget_##name(fuzz::ByteView bytes);                                                               \
    [[maybe_unused]] static const int kRegistered_##name = fuzz::Register({#name, FuzzTarget_##name, seeds});          \
    static bool FuzzTarget_##name(fuzz::ByteView bytes)
