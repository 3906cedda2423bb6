// The version panel shows the project's version, the one CMake's project() sets, of which
// the panel's three numbers are the first, the second and the fourth field.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "game/board.h"
#include "scripted_platform.h"

namespace {

// "1.0.0.4" as its four numbers.
std::array<int, 4> fields(const std::string& version) {
    std::array<int, 4> numbers{};
    std::istringstream in(version);
    char point = '.';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            in >> point;
        }
        in >> numbers.at(i);
    }
    EXPECT_TRUE(in && point == '.' && in.peek() == EOF)
        << version << " is not a version of four numbers";
    return numbers;
}

// A number as the panel writes it: a space where a minus sign would stand.
std::string signPadded(int n) {
    std::ostringstream text;
    text << (n < 0 ? "" : " ") << n;
    return text.str();
}

}  // namespace

TEST(VersionTest, PanelShowsTheProjectVersion) {
    const auto [major, minor, patch, revision] = fields(NUBERIKA_PROJECT_VERSION);
    (void)patch;
    testing_support::ScriptedPlatform platform;
    game::Form17 form(platform);
    form.Command7_Click();
    std::ostringstream expected;
    expected << "バージョン：" << signPadded(major) << "." << signPadded(minor) << "."
             << signPadded(revision) << "\r\n";
    EXPECT_EQ(form.Texts[12], expected.str());
}
