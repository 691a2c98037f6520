// Every reader takes its own well-formed files, and the damaged inputs that once brought it down.
#include "target.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

/// Kept inputs lie in a folder named after their reader; names starting with a dot are the tree's own.
std::vector<fs::path> KeptInputs() {
    std::vector<fs::path> inputs;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(LUMADRAFT_FUZZ_CASES, missing))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            inputs.push_back(entry.path());
    std::ranges::sort(inputs);
    return inputs;
}

std::string ReaderOf(const fs::path& input) {
    return input.lexically_relative(LUMADRAFT_FUZZ_CASES).begin()->string();
}

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, ReadsItsSeeds) {
    const Target* target = FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<Bytes> seeds = target->seeds();
    EXPECT_FALSE(seeds.empty());
    for (std::size_t seed = 0; seed < seeds.size(); ++seed) EXPECT_TRUE(target->run(seeds[seed])) << "seed " << seed;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Target& target : Targets()) names.emplace_back(target.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(, Replay, testing::ValuesIn(Names()), [](const auto& info) { return info.param; });

/// The processor time that the process has spent, which a machine busy with other work does not lengthen.
double ProcessorSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

/// One case to each kept input, so that the one that brings its reader down is named. It may well be refused, but it
/// must be read, painted and saved within the time that the fuzzer allows an input.
class KeptInput : public testing::TestWithParam<fs::path> {};

TEST_P(KeptInput, NoLongerBringsItsReaderDown) {
    constexpr double kLongestSeconds = 5;
    const Target* target = FindTarget(ReaderOf(GetParam()));
    ASSERT_NE(target, nullptr) << GetParam() << " lies in no reader's folder";
    std::ifstream file(GetParam(), std::ios::binary);
    const Bytes input{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Nothing to read, so that starting the program or signing on to the libraries is not counted.
    static_cast<void>(target->run({}));
    const double start = ProcessorSeconds();
    static_cast<void>(target->run(input));
    EXPECT_LT(ProcessorSeconds() - start, kLongestSeconds);
}

INSTANTIATE_TEST_SUITE_P(, KeptInput, testing::ValuesIn(KeptInputs()), [](const auto& info) {
    std::string name = fs::path(info.param).lexically_relative(LUMADRAFT_FUZZ_CASES).string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptInput);

TEST(KeptInputs, EachLiesInTheFolderOfAReader) {
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(LUMADRAFT_FUZZ_CASES, missing)) {
        if (entry.path().filename().string().starts_with('.')) continue;
        EXPECT_TRUE(entry.is_directory() && FindTarget(entry.path().filename().string()))
            << entry.path().filename() << " is no reader's folder; the readers are those of Replay";
    }
    EXPECT_FALSE(missing) << LUMADRAFT_FUZZ_CASES;
}

} // namespace
} // namespace fuzz
