// Each shipped sample as the chart window shows it, on a plain and on a doubled display.
#include "files/commands/file_access.h"
#include "main/scratch.h"
#include "pictures/reference.h"
#include "strings/files_commands.h"
#include "support/app.h"

#include <filesystem>

namespace test {
namespace {

using Sample = std::tuple<std::string, int>;

/// The charts of the samples folder, by file name.
std::vector<std::string> SampleFiles() {
    std::vector<std::string> files;
    std::error_code missing;
    for (const auto& file : std::filesystem::directory_iterator(luma::ShippedFolder(luma::Str::SamplesFolder), missing))
        if (file.path().extension() == ".lu") files.push_back(file.path().filename());
    std::ranges::sort(files);
    return files;
}

std::string CaseName(const testing::TestParamInfo<Sample>& info) {
    std::string name;
    for (const char c : std::filesystem::path(std::get<0>(info.param)).stem().string())
        name += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_';
    return name + "_" + std::to_string(std::get<1>(info.param)) + "x";
}

class SamplePicture : public testing::TestWithParam<Sample> {};

TEST_P(SamplePicture, Matches) {
    const auto& [file, scale] = GetParam();
    PinTheEnvironment();
    // Another case may hold the shipped file open, which the program would refuse to share.
    const std::string copy = ScratchPath(file);
    std::filesystem::copy_file(std::filesystem::path(luma::ShippedFolder(luma::Str::SamplesFolder)) / file, copy);
    App app({copy}, scale);
    ASSERT_EQ(app.MessageText(), "");
    EXPECT_TRUE(MatchesReference(app.Capture(app.View())));
}

INSTANTIATE_TEST_SUITE_P(Samples, SamplePicture,
                         testing::Combine(testing::ValuesIn(SampleFiles()), testing::Values(1, 2)), CaseName);

} // namespace
} // namespace test
