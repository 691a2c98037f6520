// Every reference belongs to a case, so that a case renamed or removed takes its picture along.
#include "pictures/reference.h"

#include <filesystem>
#include <set>

namespace test {
namespace {

// Checks one direction only: a case without a reference is left to MatchesReference, which fails
// when that case runs.
TEST(References, EachBelongsToACase) {
    std::set<std::string> cases;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    // Goes through all registered tests, not just those selected, so the check also holds when a
    // filter runs it alone.
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite)
        for (int index = 0; index < unit.GetTestSuite(suite)->total_test_count(); ++index)
            cases.insert(ReferenceName(*unit.GetTestSuite(suite)->GetTestInfo(index)));
    int references = 0;
    std::error_code missing;
    // A missing folder gives an empty range instead of an exception; the count below then fails
    // the test.
    for (const auto& file : std::filesystem::recursive_directory_iterator(ReferenceFolder(), missing)) {
        if (!file.is_regular_file()) continue;
        ++references;
        const std::filesystem::path name = file.path().lexically_relative(ReferenceFolder());
        EXPECT_EQ(name.extension(), ".png") << name;
        // For samples/flow_1x.png this looks up "samples/flow_1x", the form that ReferenceName
        // returns.
        EXPECT_TRUE(cases.contains(name.parent_path() / name.stem())) << name << " belongs to no case";
    }
    EXPECT_GT(references, 0);
}

} // namespace
} // namespace test
