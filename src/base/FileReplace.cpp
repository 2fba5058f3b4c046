#include "base/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(int error, std::string* reason)
{
    if (reason)
        *reason = std::strerror(error);
    return false;
}

// The mode a newly created file would get, or the existing file's mode.
mode_t TargetMode(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string* reason)
{
    if (path.empty() || path.back() == '/')
        return Fail(EISDIR, reason);

    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Keep the temporary name within the file-name limit even when the target's is near it.
    std::string temp = folder + "." + name.substr(0, 200) + ".XXXXXX";

    int fd = mkstemp(temp.data());
    if (fd < 0)
        return Fail(errno, reason);

    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fchmod(fd, TargetMode(path)) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return Fail(error, reason);
    }
    return true;
}
