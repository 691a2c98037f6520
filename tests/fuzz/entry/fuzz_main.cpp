// The fuzzer's entry: FUZZ_TARGET names the reader, and "seeds" as the only argument writes its seeds instead.
#include "main/scratch.h"
#include "target.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const fuzz::Target& Chosen() {
    static const fuzz::Target* target = [] {
        const char* name = std::getenv("FUZZ_TARGET");
        const fuzz::Target* found = name ? fuzz::FindTarget(name) : nullptr;
        if (!found) {
            std::fprintf(stderr, "Set FUZZ_TARGET to one of:");
            for (const fuzz::Target& each : fuzz::Targets()) std::fprintf(stderr, " %s", each.name);
            std::fprintf(stderr, "\n");
            std::exit(2);
        }
        return found;
    }();
    return *target;
}

} // namespace

// The program's support code keeps its files where the tests keep theirs.
std::string test::ScratchPath(std::string_view name) {
    return fuzz::ScratchFile(name);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const fuzz::Target& target = Chosen();
    // No display, and none of the user's settings.
    setenv("XDG_CONFIG_HOME", fuzz::ScratchFile("config").c_str(), 1);
    setenv("XDG_DATA_HOME", fuzz::ScratchFile("data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", fuzz::ScratchFile("").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    if (*argc == 3 && std::strcmp((*argv)[1], "seeds") == 0) {
        int number = 0;
        for (const fuzz::Bytes& seed : target.seeds()) {
            std::ofstream file(std::string((*argv)[2]) + "/seed-" + std::to_string(++number), std::ios::binary);
            file.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
        }
        std::exit(0);
    }
    // Some targets lay out the files that their inputs refer to while they make their seeds.
    static_cast<void>(target.seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static_cast<void>(Chosen().run(fuzz::ByteView(data, size)));
    return 0;
}
