#pragma once
// A fresh folder for the files a test writes, removed with everything in it
// afterwards (file systems mounted in it are detached first), and the few
// file operations the tests check their results with.

#include <sys/mount.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace quillon {

class TemporaryFolder {
public:
    // A new folder "<stem>-XXXXXX" in GoogleTest's temporary folder.
    explicit TemporaryFolder(const std::string& stem) {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / (stem + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Cannot make the folder " + pattern);
        path_ = pattern;
    }
    ~TemporaryFolder() {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // A tmpfs of `options` (e.g. "size=16k") at folder/name; empty when the
    // system does not let this process mount one.
    std::optional<std::filesystem::path> MountTmpfs(const std::string& name, const std::string& options) {
        const std::filesystem::path point = path_ / name;
        std::filesystem::create_directory(point);
        if (::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) != 0) return std::nullopt;
        mounts_.push_back(point);
        return point;
    }

private:
    std::filesystem::path path_;
    std::vector<std::filesystem::path> mounts_;
};

inline bool RemountReadOnly(const std::filesystem::path& point) {
    return ::mount(nullptr, point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// The whole of a file as bytes; empty for a file that cannot be read.
inline std::string FileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Everything in `folder`, sorted: a failed save must leave no temporary file.
inline std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The fixture of the tests that save and load files: `folder_` is the test's own.
class TemporaryFolderTest : public ::testing::Test {
protected:
    TemporaryFolder temporary_{"quillon-test"};
    const std::filesystem::path folder_ = temporary_.path();
};

}  // namespace quillon
