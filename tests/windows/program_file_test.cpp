// The program file as Windows sees it: its version record, from the project's one
// version, its name, its icon and its manifest.
//   win_tests --program=PATH\nuberika.exe [GoogleTest options]
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/build_info.h"

namespace {

// Empty unless main finds --program=, and then every test skips in SetUp.
std::wstring programPath;

// Asks for the size first and then fills a buffer of that size; a size of 0 or a failed read gives
// an empty record.
std::vector<BYTE> versionRecord() {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(programPath.c_str(), &ignored);
    std::vector<BYTE> record(size);
    if (size == 0 || !GetFileVersionInfoW(programPath.c_str(), 0, size, record.data())) return {};
    return record;
}

// Looks up the string table for language 0411 (Japanese) in code page 04B0 (UTF-16), so strings
// stored under any other language are not found. The value points into the record, and it is
// copied into the returned wstring before the record can go.
std::wstring text(std::vector<BYTE>& record, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    if (!VerQueryValueW(record.data(), path.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

class ProgramFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (programPath.empty()) GTEST_SKIP() << "no --program=PATH given";
        // As a data file, the program's resources can be read without running any of its code.
        module = LoadLibraryExW(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }

    HMODULE module = nullptr;
};

TEST_F(ProgramFileTest, VersionRecordCarriesTheGamesVersionAndName) {
    std::vector<BYTE> record = versionRecord();
    ASSERT_FALSE(record.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path "\\" yields the fixed-size version block rather than a string.
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // 1.0.0.4: the version panel's major, minor and revision are fields one, two and four.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), game::build::versionMajor);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), game::build::versionMinor);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), game::build::versionRevision);
    // Product and file versions must match in both halves.
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(text(record, L"ProductName"), L"ヌベリカ");
    EXPECT_EQ(text(record, L"FileVersion"), L"1.0.0.4");
    EXPECT_EQ(text(record, L"OriginalFilename"), L"nuberika.exe");
    // The description only has to contain the name somewhere.
    EXPECT_NE(text(record, L"FileDescription").find(L"ヌベリカ"), std::wstring::npos);
}

// Explorer shows the program file with the window's icon: the first icon group.
TEST_F(ProgramFileTest, FirstIconIsTheWindowIcon) {
    HRSRC group =
        FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(directory, nullptr);
    // Two pictures, 32 and 16 pixels, 256 colours each.
    WORD count = 0;
    // An icon group starts with three WORDs, so the count is at byte 4. Each 14-byte entry starts
    // at byte 6 with its width. memcpy avoids an unaligned WORD read.
    std::memcpy(&count, directory + 4, sizeof count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(directory[6], 32);
    EXPECT_EQ(directory[6 + 14], 16);
}

TEST_F(ProgramFileTest, ManifestAsksForPerMonitorScalingAndNoElevation) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The resource is not NUL-terminated, so its length comes from SizeofResource.
    const std::string manifest(bytes, SizeofResource(module, found));
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
    EXPECT_NE(manifest.find(R"(level="asInvoker")"), std::string::npos);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string option = "--program=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // rfind at position 0 is a prefix test. If --program= is given more than once, the last
        // one wins.
        if (argument.rfind(option, 0) != 0) continue;
        const std::string path = argument.substr(option.size());
        programPath.assign(path.begin(), path.end());
    }
    return RUN_ALL_TESTS();
}
