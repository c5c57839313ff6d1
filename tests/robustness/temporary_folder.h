#pragma once
// A fresh folder for one test, removed with everything in it afterwards;
// file systems mounted in it are detached first.

#include <sys/mount.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillon {

class TemporaryFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "quillon-robustness-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }

    void TearDown() override {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        std::filesystem::remove_all(folder_);
    }

    // A tmpfs of `options` (e.g. "size=16k") at folder/name; empty when the
    // system does not let this process mount one.
    std::optional<std::filesystem::path> MountTmpfs(const std::string& name, const std::string& options) {
        const std::filesystem::path point = folder_ / name;
        std::filesystem::create_directory(point);
        if (::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) != 0) return std::nullopt;
        mounts_.push_back(point);
        return point;
    }

    static bool RemountReadOnly(const std::filesystem::path& point) {
        return ::mount(nullptr, point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static void Write(const std::filesystem::path& path, const std::string& contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }

    static std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    std::filesystem::path folder_;

private:
    std::vector<std::filesystem::path> mounts_;
};

}  // namespace quillon
