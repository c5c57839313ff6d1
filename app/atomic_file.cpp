#include "app/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "app/count_file_errors.h"

namespace quillon {
namespace {

// Tries for a free temporary name before giving up; a clash needs another
// writer with the same random suffix, so a few tries are plenty.
constexpr int kTemporaryNameAttempts = 16;

// The mode a new file gets before the umask, as for any created file.
constexpr mode_t kNewFileMode = 0666;

[[noreturn]] void Fail(const std::filesystem::path& path) { throw InOutError(errno, path.string()); }

// A temporary file beside the target, removed again unless it has been
// renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) : target_(target) {
        std::random_device entropy;
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            path_ = target;
            path_.replace_filename("." + target.filename().string() + ".tmp-" +
                                   std::to_string(entropy()));
            descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
            if (descriptor_ >= 0) return;
            if (errno != EEXIST) break;
        }
        Fail(target_);
    }

    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!renamed_) ::unlink(path_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_; }

    void Close() {
        int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) Fail(target_);
    }

    void RenameOverTarget() {
        if (::rename(path_.c_str(), target_.c_str()) != 0) Fail(target_);
        renamed_ = true;
    }

private:
    // Errors name the target: the temporary name means nothing to the user.
    std::filesystem::path target_;
    std::filesystem::path path_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

void WriteAll(int descriptor, std::string_view contents, const std::filesystem::path& target) {
    while (!contents.empty()) {
        ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(target);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The platform refuses to replace a file the user may not write; so do we,
// although the rename would succeed.
void KeepPermissionsOfExisting(const std::filesystem::path& target, int descriptor) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno == ENOENT) return;
        Fail(target);
    }
    if (S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        Fail(target);
    }
    if (::access(target.c_str(), W_OK) != 0) Fail(target);
    if (::fchmod(descriptor, existing.st_mode & 07777) != 0) Fail(target);
}

// Makes the rename itself durable. The new file is complete and in place
// whatever this returns, so a failure here is not reported.
void SyncFolderOf(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    TemporaryFile temporary(target);
    KeepPermissionsOfExisting(target, temporary.descriptor());
    WriteAll(temporary.descriptor(), contents, target);
    if (::fsync(temporary.descriptor()) != 0) Fail(target);
    temporary.Close();
    temporary.RenameOverTarget();
    SyncFolderOf(target);
}

}  // namespace quillon
