#include "data/InputText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads go in pieces no larger than this, so that a cancel is seen within a moment.
constexpr size_t kMaxPiece = size_t(16) << 20;

}   // namespace

InputRead ReadInputText(const std::string& path, size_t maxBytes, CInputText& text, std::string& reason,
                        const std::atomic<bool>* cancel)
{
    text.Clear();
    const bool fromStdin = path.empty() || path == "-";
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    const int fd = fromStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return InputRead::Failed;
    }
    auto finish = [&](InputRead result, std::string why) {
        if (!fromStdin)
            ::close(fd);
        if (result != InputRead::Ok) {
            text.Clear();
            reason = std::move(why);
        }
        return result;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return finish(InputRead::Failed, std::strerror(errno));
    const bool regular = S_ISREG(st.st_mode);
    if (!fromStdin && !regular)
        return finish(InputRead::Failed,
                      S_ISDIR(st.st_mode) ? "Is a directory" : "Not a regular file (a device, pipe or socket)");
    if (regular && size_t(st.st_size) > maxBytes)
        return finish(InputRead::TooLarge, kTooLargeReason);

    // One buffer sized from the file when it has a size (one more byte sees its end), doubled
    // when it fills.
    size_t capacity = regular ? size_t(st.st_size) + 1 : 65536;
    for (;;) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return finish(InputRead::Cancelled, "cancelled");
        if (text.m_nSize == text.m_nCapacity) {
            capacity = std::max(capacity, 2 * text.m_nCapacity);
            char* grown = static_cast<char*>(std::realloc(text.m_pBytes.get(), capacity));
            if (grown == nullptr)
                return finish(InputRead::Failed, std::strerror(ENOMEM));
            text.m_pBytes.release();
            text.m_pBytes.reset(grown);
            text.m_nCapacity = capacity;
        }
        // No more than one byte past the limit, so that an endless input stops there rather
        // than a buffer's doubling beyond it.
        const size_t room = std::min({text.m_nCapacity - text.m_nSize, maxBytes + 1 - text.m_nSize, kMaxPiece});
        const ssize_t n = ::read(fd, text.m_pBytes.get() + text.m_nSize, room);
        if (n > 0) {
            text.m_nSize += size_t(n);
            if (text.m_nSize > maxBytes)
                return finish(InputRead::TooLarge, kTooLargeReason);
        } else if (n == 0) {
            return finish(InputRead::Ok, {});
        } else if (errno != EINTR) {
            return finish(InputRead::Failed, std::strerror(errno));
        }
    }
}
