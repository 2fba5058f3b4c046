#pragma once
// The bytes of a table as every reader takes them in — a file, standard input — read once
// into one buffer, and never further than a table could take.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

enum class InputRead {
    Ok,
    TooLarge,    // more bytes than the limit: a file refused before reading, a stream stopped there
    Failed,      // reason says why
    Cancelled,   // the cancel flag was raised
};

// The bytes read. A plain heap block, so that growing it neither copies nor touches what the
// reading has not yet filled.
class CInputText {
public:
    std::string_view View() const { return {m_pBytes.get(), m_nSize}; }
    void Clear()
    {
        m_pBytes.reset();
        m_nSize = m_nCapacity = 0;
    }

private:
    friend InputRead ReadInputText(const std::string&, size_t, CInputText&, std::string&, const std::atomic<bool>*);
    struct FreeDeleter {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, FreeDeleter> m_pBytes;
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
};

// Reads the file at path ("" or "-": standard input) to its end into text, at most maxBytes
// bytes. Only a regular file is opened for reading: a pipe, a device or a socket would block
// the reader or never end, and is refused at once (standard input is read as the stream it
// is). A file longer than maxBytes is refused before any of it is read; a stream stops as soon
// as it passes maxBytes. Reading stops, Cancelled, soon after cancel is raised. On anything but
// Ok, text is empty and reason says why (without the path).
InputRead ReadInputText(const std::string& path, size_t maxBytes, CInputText& text, std::string& reason,
                        const std::atomic<bool>* cancel = nullptr);

// The reason given for TooLarge.
inline constexpr const char* kTooLargeReason = "more text than a table can hold";
