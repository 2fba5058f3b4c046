#include "InputText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes that begin a UTF-8 sequence (or stand alone as an invalid byte): each becomes at
// least one UTF-16 unit, so their count is a floor for the converted length.
size_t CountLeadBytes(const char* bytes, size_t n)
{
    size_t count = 0;
    for (size_t i = 0; i < n; ++i)
        count += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    return count;
}

// For a file longer than the limit in bytes: whether its characters alone pass the limit,
// counted through a small buffer so that refusing it takes no memory. Rewinds the file.
bool FileExceeds(int fd, size_t allowed, int& error)
{
    std::vector<char> buffer(size_t(1) << 16);
    size_t leads = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            leads += CountLeadBytes(buffer.data(), size_t(n));
            if (leads > allowed)
                return true;
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            return false;
        }
    }
    if (::lseek(fd, 0, SEEK_SET) != 0)
        error = errno;
    return false;
}

}  // namespace

InputRead ReadInputText(const std::string& path, size_t maxUnits, CInputText& text, std::string& reason)
{
    text.Clear();
    const bool fromStdin = path.empty() || path == "-";
    const std::string name = fromStdin ? std::string("standard input") : path;
    const int fd = fromStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = name + ": " + std::strerror(errno);
        return InputRead::Failed;
    }
    // One buffer sized from the file when it has a size, doubled when it fills.
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size_t capacity = regular ? size_t(st.st_size) + 1 : 65536;
    const size_t allowed = maxUnits + 2;   // one final line break (CR LF) is dropped
    size_t leads = 0;
    int error = 0;
    bool tooLarge = regular && size_t(st.st_size) > allowed && FileExceeds(fd, allowed, error);
    while (!tooLarge && !error) {
        if (text.m_nSize == text.m_nCapacity) {
            capacity = std::max(capacity, 2 * text.m_nCapacity);
            char* grown = static_cast<char*>(std::realloc(text.m_pBytes.get(), capacity));
            if (grown == nullptr) {
                error = ENOMEM;
                break;
            }
            text.m_pBytes.release();
            text.m_pBytes.reset(grown);
            text.m_nCapacity = capacity;
        }
        // No more than could still be allowed, so that an endless input stops at the limit
        // rather than a buffer's doubling beyond it.
        const size_t room = std::min(text.m_nCapacity - text.m_nSize, allowed + 1 - leads);
        const ssize_t n = ::read(fd, text.m_pBytes.get() + text.m_nSize, room);
        if (n > 0) {
            leads += CountLeadBytes(text.m_pBytes.get() + text.m_nSize, size_t(n));
            text.m_nSize += size_t(n);
            if (leads > allowed) {
                tooLarge = true;
                break;
            }
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    if (!fromStdin)
        ::close(fd);
    if (error || tooLarge) {
        text.Clear();
        reason = name + ": " + (error ? std::strerror(error) : "more text than a table can hold");
        return error ? InputRead::Failed : InputRead::TooLarge;
    }
    return InputRead::Ok;
}
