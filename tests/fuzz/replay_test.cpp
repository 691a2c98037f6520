// Every reader takes its own well-formed files, and the damaged inputs that once brought it down.
#include "target.h"

#include <gtest/gtest.h>

namespace fuzz {
namespace {

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, ReadsItsSeedsAndTheInputsThatOnceFailed) {
    const Target* target = FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<Bytes> seeds = target->seeds();
    EXPECT_FALSE(seeds.empty());
    for (std::size_t seed = 0; seed < seeds.size(); ++seed) EXPECT_TRUE(target->run(seeds[seed])) << "seed " << seed;
    for (const Bytes& kept : FilesIn(std::string(LUMADRAFT_FUZZ_CASES) + "/" + target->name, {}))
        static_cast<void>(target->run(kept));
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Target& target : Targets()) names.emplace_back(target.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(, Replay, testing::ValuesIn(Names()), [](const auto& info) { return info.param; });

} // namespace
} // namespace fuzz
