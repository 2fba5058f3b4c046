#pragma once
// The cells' text as tallyplot-render reads it: a file or standard input, read once into one
// buffer, and no further than the import could take.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

enum class InputRead {
    Ok,
    TooLarge,   // more text than maxUnits UTF-16 units: the reading stopped there
    Failed,     // reason says why
};

// The bytes read. A plain heap block, so that growing it neither copies nor touches what the
// reading has not yet filled.
class CInputText {
public:
    std::string_view View() const { return {m_pBytes.get(), m_nSize}; }
    void Clear() { m_pBytes.reset(); m_nSize = m_nCapacity = 0; }

private:
    friend InputRead ReadInputText(const std::string&, size_t, CInputText&, std::string&);
    struct FreeDeleter {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, FreeDeleter> m_pBytes;
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
};

// Reads the file at path ("" or "-": standard input) to its end into text. Stops as soon as
// the bytes read must make more than maxUnits UTF-16 units once converted (each byte that
// starts a character makes at least one; one final line break is dropped), so an endless
// input such as /dev/zero ends the reading too.
InputRead ReadInputText(const std::string& path, size_t maxUnits, CInputText& text, std::string& reason);
