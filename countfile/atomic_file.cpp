#include "countfile/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "countfile/count_file_errors.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Tries for a free temporary name before giving up; a clash needs another
// writer with the same random suffix, so a few tries are plenty.
constexpr int kTemporaryNameAttempts = 16;

// Bytes of the target's name that the temporary name repeats: enough to tell
// what a left-over file was, few enough to stay within the 255 bytes of a
// file name however long the target's name is.
constexpr std::size_t kTemporaryNameStemBytes = 128;

// The mode a new file gets before the umask, as for any created file.
constexpr mode_t kNewFileMode = 0666;

// Linux follows at most this many links in one path (MAXSYMLINKS).
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(const fs::path& path) { throw InOutError(errno, path.string()); }

// An open file, closed when it goes out of scope; Close reports the error
// that a delayed write can still give.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }

    void Close(const fs::path& errorPath) {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) Fail(errorPath);
    }

private:
    int descriptor_;
};

void WriteAll(int descriptor, std::string_view contents, const fs::path& errorPath) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errorPath);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Creates a file under a fresh name beside `file` and returns its descriptor;
// the name goes to `path`.
int CreateTemporaryBeside(const fs::path& file, fs::path& path) {
    std::random_device entropy;
    const std::string stem = file.filename().string().substr(0, kTemporaryNameStemBytes);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        path = file;
        path.replace_filename("." + stem + ".tmp-" + std::to_string(entropy()));
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor >= 0) return descriptor;
        if (errno != EEXIST) break;
    }
    Fail(file);
}

// A temporary file beside the file to replace, removed again unless it has
// been renamed into place. Errors name the file to replace: the temporary
// name means nothing to the user.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& file) : file_(file), descriptor_(CreateTemporaryBeside(file, path_)) {}
    ~TemporaryFile() {
        if (!renamed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_.get(); }
    void Close() { descriptor_.Close(file_); }

    void RenameOverFile() {
        if (::rename(path_.c_str(), file_.c_str()) != 0) Fail(file_);
        renamed_ = true;
    }

private:
    fs::path file_;
    fs::path path_;  // before descriptor_, which fills it
    FileDescriptor descriptor_;
    bool renamed_ = false;
};

// Whether the link at `path` (whose status is `link`) may be followed. In a
// folder that everyone may write and only owners may delete from (the
// sticky bit, as on the system's temporary folder), another user can plant
// a link where we are about to write; Linux's fs.protected_symlinks rule
// follows such a link only when it belongs to us or to the folder's owner.
// We read links ourselves, so the kernel's rule does not guard us.
bool MayFollowLink(const fs::path& path, const struct stat& link) {
    const fs::path folder = path.parent_path();
    struct stat folderStatus {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &folderStatus) != 0) Fail(path);
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folderStatus.st_uid;
}

// The file that a save to `target` replaces: every symbolic link on the way
// is followed, those to folders as well as the last one (which stays a link),
// and each is first checked by MayFollowLink in the folder where it lies: a
// planted link to a folder redirects the save as surely as one to the file.
// The folders walked hold no link, so the kernel resolves a ".." after them
// as we would.
fs::path FollowLinks(const fs::path& target) {
    std::deque<fs::path> rest(target.begin(), target.end());  // the components still to walk
    fs::path walked;                                          // holds no link
    int hops = 0;
    while (!rest.empty()) {
        const fs::path next = walked / rest.front();
        rest.pop_front();
        struct stat status {};
        if (::lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            walked = next;  // a missing part ends in the save's own error
            continue;
        }
        if (!MayFollowLink(next, status)) {
            throw InOutError(Said(QUILLON_SENTENCE("CountFile", "Not following another user's link in a shared folder: %1"),
                                  {Words(next.string())}));
        }
        if (++hops > kMaxLinkHops) {
            errno = ELOOP;
            Fail(target);
        }
        std::error_code error;
        const fs::path link = fs::read_symlink(next, error);
        if (error) {
            errno = error.value();
            Fail(next);
        }
        if (link.is_absolute()) walked.clear();
        rest.insert(rest.begin(), link.begin(), link.end());
    }
    return walked;
}

// The status of `file`, empty when there is no such file yet.
std::optional<struct stat> ExistingStatus(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) return status;
    if (errno != ENOENT) Fail(file);
    return std::nullopt;
}

// Makes the rename itself durable. The new file is complete and in place
// whatever this returns, so a failure here is not reported.
void SyncFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Gives the new file the owner and group of the one it replaces, as far as
// we may: root keeps both, another user at least a group of theirs. What we
// may not set stays ours, as for any file we create.
void KeepOwnerAndGroup(int descriptor, const struct stat& existing) {
    if (::fchown(descriptor, existing.st_uid, existing.st_gid) == 0) return;
    if (::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid) != 0) return;  // the group stays ours
}

// `existing` is the status of the file being replaced, if there is one.
// The platform refuses to replace a file the user may not write; so do we,
// although the rename would succeed. The new file keeps the old one's
// permissions, and its owner and group where we may set them (before the
// permissions: a change of owner clears the set-user-ID bit).
void ReplaceRegularFile(const fs::path& file, const std::optional<struct stat>& existing, std::string_view contents) {
    if (existing && ::access(file.c_str(), W_OK) != 0) Fail(file);
    TemporaryFile temporary(file);
    if (existing) {
        KeepOwnerAndGroup(temporary.descriptor(), *existing);
        if (::fchmod(temporary.descriptor(), existing->st_mode & 07777) != 0) Fail(file);
    }
    WriteAll(temporary.descriptor(), contents, file);
    if (::fsync(temporary.descriptor()) != 0) Fail(file);
    temporary.Close();
    temporary.RenameOverFile();
    SyncFolderOf(file);
}

// A device or a pipe takes the bytes itself: a file renamed over it would
// put an ordinary file in the place of the node.
void WriteIntoSpecialFile(const fs::path& file, std::string_view contents) {
    // Without O_NONBLOCK, opening a pipe that nobody reads would wait for ever.
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (out.get() < 0) Fail(file);
    const int flags = ::fcntl(out.get(), F_GETFL);
    if (flags < 0 || ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) Fail(file);
    WriteAll(out.get(), contents, file);
    out.Close(file);
}

}  // namespace

void WriteFileAtomically(const fs::path& target, std::string_view contents) {
    const fs::path file = FollowLinks(target);
    const std::optional<struct stat> existing = ExistingStatus(file);
    if (!existing) return ReplaceRegularFile(file, std::nullopt, contents);
    if (S_ISDIR(existing->st_mode)) {
        errno = EISDIR;
        Fail(file);
    }
    if (S_ISREG(existing->st_mode)) return ReplaceRegularFile(file, existing, contents);
    WriteIntoSpecialFile(file, contents);
}

}  // namespace quillon
