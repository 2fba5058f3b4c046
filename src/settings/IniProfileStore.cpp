/*
 * Implements a profile store kept in a QSettings-style INI file. The constructor reads the whole
 * file, and Parse splits it into sections of key and raw-value entries, kept in the order first
 * seen. Getters decode the raw values when asked; writers encode values and mark the store dirty.
 * Flush serializes everything and replaces the file. Keys and group names are escaped through
 * UTF-16 with %XX and %UXXXX, and values use C-style escapes that name UTF-16 units. Values stay
 * raw until read, so entries this program never touches are written back much as they were read.
 */
#include "settings/IniProfileStore.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "base/FileReplace.h"
#include "base/TextConvert.h"

namespace {

// ---- keys and group names ---------------------------------------------------------

bool IsKeyChar(char16_t c)
{
    // These characters are kept literally in a key; any other is escaped.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Returns -1 for a non-hex character, which callers use as a stop or failure signal.
int HexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Example: "a b" becomes "a%20b", U+00E9 becomes "%E9", U+4E2D becomes "%U4E2D" and "x/y" becomes
// "x\y"; each half of a surrogate pair gets its own %U escape.
std::string EscapeKey(std::string_view key)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const std::u16string units = Utf8ToUtf16(key);
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        // A '/' is written as '\', QSettings' way, except at the very end, where the '\'
        // would escape the '=' after it and the line would be dropped on reading.
        if (c == '/' && i + 1 < units.size()) {
            out += '\\';
        } else if (IsKeyChar(c)) {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(c >> shift) & 0xF];
        }
    }
    return out;
}

// Reverses EscapeKey: every '\' reads as '/', %XX and %UXXXX each give one UTF-16 unit, and a '%'
// at the very end stays as it is.
std::string UnescapeKey(std::string_view raw)
{
    std::u16string key = Utf8ToUtf16(raw);
    std::u16string out;
    size_t i = 0;
    while (i < key.size()) {
        char16_t c = key[i];
        if (c == '\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c != '%' || i + 1 == key.size()) {
            out += c;
            ++i;
            continue;
        }
        size_t first = i + 1;
        size_t digits = 2;
        // A 'U' asks for four digits; when too few hex digits follow, the '%' is kept and the scan
        // resumes at the next character, so the 'U' is read as text.
        if (key[first] == 'U') {
            ++first;
            digits = 4;
        }
        unsigned value = 0;
        bool ok = first + digits <= key.size();
        for (size_t d = 0; ok && d < digits; ++d) {
            int h = HexValue(key[first + d]);
            ok = h >= 0;
            value = value * 16 + unsigned(h);
        }
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += char16_t(value);
        i = first + digits;
    }
    return Utf16ToUtf8(out);
}

// Only ASCII capitals are folded, so bytes of other characters must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] + 32) : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] + 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// The empty section is the "General" group; a real section named general, in any case, is written
// with a '%' before it so that Parse does not read it back as the empty section.
std::string GroupHeader(std::string_view name)
{
    if (name.empty())
        return "[General]";
    if (EqualsNoCase(name, "general"))
        return "[%" + std::string(name) + "]";
    return "[" + EscapeKey(name) + "]";
}

// ---- lines ------------------------------------------------------------------------

bool IsIniSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// NextIniLine stops only on these characters and skips all others in one pass.
bool IsIniSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }

// start and length mark one logical line in the data; equals is the offset of the first '='
// outside quotes, or npos.
struct IniLine {
    size_t start = 0;
    size_t length = 0;
    size_t equals = std::string_view::npos;
};

// The next logical line from pos: a backslash joins the next physical line, quotes may span
// lines, and a ';' outside quotes starts a comment that runs to the end of the line.
bool NextIniLine(std::string_view data, size_t& pos, IniLine& line)
{
    const size_t n = data.size();
    bool inQuotes = false;
    line.equals = std::string_view::npos;
    line.start = pos;
    // Blanks and empty lines before the line are skipped.
    while (line.start < n && IsIniSpace(data[line.start]))
        ++line.start;

    size_t i = line.start;
    while (i < n) {
        char ch = data[i];
        if (!IsIniSpecial(ch)) {
            ++i;
            continue;
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && line.equals == std::string_view::npos)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            // A break at the very start of the line is skipped by moving the start past it, so it
            // does not end an empty line.
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            // A backslash takes the next character with it; when that character is a break, a CR
            // LF or LF CR pair is taken whole, so the logical line goes on.
            if (i < n) {
                char c1 = data[i++];
                if (i < n) {
                    char c2 = data[i];
                    if ((c1 == '\n' && c2 == '\r') || (c1 == '\r' && c2 == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else {   // ';'
            // A ';' at the start makes the whole line a comment; it is skipped with the blanks
            // after it, and the scan goes on from there as a fresh line.
            if (i == line.start + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < n && IsIniSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    // pos stops at the break or ';' that ended the line, so the next call starts there; an empty
    // line occurs only once the data is used up, so false ends the parse.
    pos = i;
    line.length = i - line.start;
    return line.length > 0;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsIniSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsIniSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// ---- values -----------------------------------------------------------------------

void ChopTrailingSpaces(std::u16string& s, size_t limit)
{
    while (s.size() > limit && (s.back() == u' ' || s.back() == u'\t'))
        s.pop_back();
}

int OctValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// Unescapes a value; false when the file gives a list (commas outside quotes).
bool UnescapeValue(std::string_view str, std::u16string& result)
{
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool endedInEscape = false;   // a backslash or \x at the very end keeps the spaces before it
    size_t i = 0;
    // quoted turns off the trimming of trailing blanks; chopLimit is the length below which
    // trailing blanks are never cut, and it moves up after each escape and each closing quote.
    size_t chopLimit = 0;

    auto skipSpaces = [&] {
        while (i < str.size() && (str[i] == ' ' || str[i] == '\t'))
            ++i;
    };
    // An escape names a UTF-16 unit; more digits than fit keep the low 16 bits.
    auto escapedUnit = [&](int base) {
        uint32_t value = 0;
        for (; i < str.size(); ++i) {
            // Example: "\x41" and "\101" both read as 'A'; reading stops at the first character
            // that is not a digit of the base.
            int digit = base == 16 ? HexValue(char16_t(uint8_t(str[i]))) : OctValue(str[i]);
            if (digit < 0)
                break;
            value = value * uint32_t(base) + uint32_t(digit);
        }
        result += char16_t(value & 0xFFFF);
    };

    skipSpaces();
    chopLimit = result.size();
    while (i < str.size()) {
        char ch = str[i];
        if (ch == '\\') {
            ++i;
            if (i >= str.size()) {
                endedInEscape = true;
                break;
            }
            ch = str[i++];
            static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                   {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                   {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool simple = false;
            for (const auto& escape : kEscapes) {
                if (ch == escape[0]) {
                    result += char16_t(uint8_t(escape[1]));
                    simple = true;
                    break;
                }
            }
            if (!simple) {
                // A \x with no hex digit after it reads as nothing.
                if (ch == 'x') {
                    if (i >= str.size()) {
                        endedInEscape = true;
                        break;
                    }
                    if (HexValue(char16_t(uint8_t(str[i]))) >= 0)
                        escapedUnit(16);
                } else if (OctValue(ch) >= 0) {
                    // Steps back so the first octal digit is counted as part of the number.
                    --i;
                    escapedUnit(8);
                } else if (ch == '\n' || ch == '\r') {
                    if (i < str.size() && (str[i] == '\n' || str[i] == '\r') && str[i] != ch)
                        ++i;
                }
                // any other escaped character is dropped
            }
            // Blanks written before an escape are kept even when they end the value.
            chopLimit = result.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            // The quotes themselves are dropped, and blanks after a closing quote are skipped.
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = result.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // A list: this program stores none, so only its shape matters.
            isList = true;
            // Only the last item stays in result, and the false return makes callers fall back to
            // their defaults.
            result.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            // Plain text runs up to the next backslash, quote or comma and is converted from UTF-8
            // in one piece.
            size_t j = i + 1;
            while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                ++j;
            AppendUtf8AsUtf16(result, str.substr(i, j - i));
            i = j;
        }
    }
    // Example: 'abc  ' reads as "abc", while '"abc  "' keeps its blanks, because a quote anywhere
    // in the value turns trimming off.
    if (!quoted && !endedInEscape)
        ChopTrailingSpaces(result, chopLimit);
    return !isList;
}

// Compares each UTF-16 unit with one ASCII byte.
bool StartsWith(std::u16string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (s[i] != char16_t(uint8_t(prefix[i])))
            return false;
    return true;
}

bool IsHexDigit(char16_t c) { return HexValue(c) >= 0; }

}   // namespace

std::string EncodeIniString(std::string_view text)
{
    // The file is UTF-8, but its escapes (\xHHHH, octal) name UTF-16 code units, so values
    // go through UTF-16 the way QSettings handles them.
    std::u16string s = Utf8ToUtf16(text);
    // A NUL in the value needs the @String( ) wrapper; a value that already starts with '@' gets a
    // second one, so that DecodeIniString strips it instead of taking the value for a wrapped
    // type.
    if (s.find(u'\0') != std::u16string::npos)
        s = u"@String(" + s + u")";
    else if (!s.empty() && s.front() == u'@')
        s.insert(s.begin(), u'@');

    static constexpr char kHex[] = "0123456789abcdef";
    // Writes the shortest lowercase digits: U+0001 becomes "\x1".
    auto hex = [&](char16_t c) {
        std::string digits;
        do {
            digits.insert(digits.begin(), kHex[c & 0xF]);
            c = char16_t(c >> 4);
        } while (c);
        return "\\x" + digits;
    };

    std::string out;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (size_t i = 0; i < s.size();) {
        char16_t c = s[i];
        // These characters are written as they are but put the whole value in quotes.
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // After a numeric escape a following hex digit would join it, so it is escaped too.
        if (escapeNextIfDigit && IsHexDigit(c)) {
            out += hex(c);
            ++i;
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            // Example: a NUL followed by '7' would read back as the octal escape \07, so the '7'
            // is written as "\x37".
            escapeNextIfDigit = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F) {
                out += hex(c);
                escapeNextIfDigit = true;
            } else {
                // i is not stepped here; NextUtf16CodePoint takes it past the code point, which
                // goes out as UTF-8.
                AppendUtf8(out, NextUtf16CodePoint(s, i));
                continue;
            }
        }
        ++i;
    }
    // Leading or trailing spaces call for quotes, because reading would trim them.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

bool DecodeIniString(std::string_view raw, std::string& text)
{
    std::u16string s;
    if (!UnescapeValue(raw, s))
        return false;
    // Example: "@String(a)" reads as "a" and "@@x" as "@x". For @ByteArray, units up to 0xFF
    // become bytes and others '?', and the bytes are then read as UTF-8. Other wrapped types
    // return false, so callers use their defaults.
    if (!s.empty() && s.front() == u'@') {
        if (s.back() == u')') {
            if (StartsWith(s, "@ByteArray(")) {
                std::string bytes;
                // The substr skips the 11-character prefix and the closing ')'.
                for (char16_t c : std::u16string_view(s).substr(11, s.size() - 12))
                    bytes += c <= 0xFF ? char(c) : '?';
                text = Utf16ToUtf8(Utf8ToUtf16(bytes));
                return true;
            }
            if (StartsWith(s, "@String(")) {
                text = Utf16ToUtf8(std::u16string_view(s).substr(8, s.size() - 9));
                return true;
            }
            for (std::string_view other : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid()"})
                if (StartsWith(s, other) && (other != "@Invalid()" || s.size() == other.size()))
                    return false;
        }
        if (StartsWith(s, "@@")) {
            text = Utf16ToUtf8(std::u16string_view(s).substr(1));
            return true;
        }
    }
    text = Utf16ToUtf8(s);
    return true;
}

std::string UserStorePath()
{
    std::string base;
    // Uses $XDG_CONFIG_HOME when it is set and not empty, and $HOME/.config otherwise; with HOME
    // unset the path starts at "/.config".
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = home ? home : "";
        while (!base.empty() && base.back() == '/')
            base.pop_back();
        base += "/.config";
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/" + std::string(kCompanyName) + "/" + std::string(kApplicationName) + ".conf";
}

CIniProfileStore::CIniProfileStore(std::string path, Mode mode) : m_strPath(std::move(path)), m_mode(mode)
{
    int fd = open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that is there but unreadable must not be replaced by an empty one later.
        m_bReadFailed = errno != ENOENT;
        return;
    }
    std::string content;
    char buffer[16384];
    // Reads until end of file and retries on EINTR; any other read error marks the read as failed
    // and skips parsing, so partial content is never used.
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_bReadFailed = n < 0;
            break;
        }
        content.append(buffer, size_t(n));
    }
    close(fd);
    if (!m_bReadFailed)
        Parse(content);
}

CIniProfileStore::~CIniProfileStore()
{
    // Only a read-write store writes on destruction, and Flush does nothing unless something
    // changed.
    if (m_mode == Mode::ReadWrite)
        Flush();
}

void CIniProfileStore::Parse(std::string_view data)
{
    m_sections.clear();
    if (data.substr(0, 3) == "\xEF\xBB\xBF")
        data.remove_prefix(3);

    std::string section;
    size_t pos = 0;
    IniLine line;
    while (NextIniLine(data, pos, line)) {
        std::string_view text = data.substr(line.start, line.length);
        // text is never empty, since NextIniLine returns only lines with a length; the group name
        // runs up to ']', or to the end when there is none.
        if (text.front() == '[') {
            size_t close = text.find(']');
            std::string_view name =
                Trimmed(close == std::string_view::npos ? text.substr(1) : text.substr(1, close - 1));
            // Both "[General]" and "[]" map to the empty section, and "[%General]" maps to a
            // section named General, matching GroupHeader.
            if (EqualsNoCase(name, "general"))
                section.clear();
            else if (EqualsNoCase(name, "%general"))
                section = name.substr(1);
            else
                section = UnescapeKey(name);
            continue;
        }
        // Lines without an '=' outside quotes are ignored.
        if (line.equals == std::string_view::npos)
            continue;
        size_t keyEnd = line.equals;
        while (keyEnd > line.start && (data[keyEnd - 1] == ' ' || data[keyEnd - 1] == '\t'))
            --keyEnd;
        size_t valueStart = line.equals + 1;
        const size_t lineEnd = line.start + line.length;
        while (valueStart < lineEnd && (data[valueStart] == ' ' || data[valueStart] == '\t'))
            ++valueStart;
        // Put returns the existing entry for a repeated key, so the last value in the file wins
        // while the key keeps its first position; the value stays escaped until a getter decodes
        // it.
        Entry& entry = Put(section, UnescapeKey(data.substr(line.start, keyEnd - line.start)));
        entry.raw = data.substr(valueStart, lineEnd - valueStart);
        // Entries from the file are stored without the override mark, as Write* calls store them;
        // only Set stores true.
        entry.bOverride = false;
    }
}

namespace {

// True when "key=raw" on a line of its own reads back as exactly this raw value, and ends
// where the line ends: a quote left open or a backslash at the very end would carry the
// reading on into the lines after it.
bool StandsAlone(std::string_view raw)
{
    const std::string line = "k=" + std::string(raw) + "\n";
    size_t pos = 0;
    IniLine parsed;
    if (!NextIniLine(line, pos, parsed))
        return false;
    size_t valueStart = parsed.equals + 1;
    while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t'))
        ++valueStart;
    // Example: 'a"b' fails, because the open quote carries the line past its break and length
    // becomes 6, not 5; ' a' fails, because the value would start at 3.
    return parsed.start == 0 && parsed.equals == 1 && valueStart == 2 && parsed.length == 2 + raw.size();
}

// The raw value as it can be written: itself when it stands alone; otherwise, for a value
// that reads as text, that text encoded afresh (so it reads back the same); otherwise (a
// list or other non-text value, which reads as the default either way) the same value on
// one line.
std::string WritableRaw(const std::string& raw)
{
    if (StandsAlone(raw))
        return raw;
    std::string text;
    if (DecodeIniString(raw, text)) {
        std::string encoded = EncodeIniString(text);
        if (StandsAlone(encoded))
            return encoded;
    }
    // Scanned as a line is: a backslash takes the character after it along. A backslash before
    // a line break (a CR LF or LF CR pair whole) joins the lines and reads as nothing, so it
    // goes with its break; a backslash at the very end would join the next line, so it goes.
    // A break left is inside quotes and is written as its escape, and a quote left open is
    // closed. Leading blanks go as reading would drop them.
    auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    std::string closed;
    bool inQuotes = false;
    for (size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '\\') {
            if (i + 1 == raw.size())
                break;
            const char next = raw[i + 1];
            i += 2;
            // Example: "a", a backslash, a line feed and "b" become "ab", as reading would join
            // them.
            if (isBreak(next)) {
                if (i < raw.size() && isBreak(raw[i]) && raw[i] != next)
                    ++i;
            } else {
                closed += c;
                closed += next;
            }
            continue;
        }
        if (isBreak(c))
            closed += c == '\n' ? "\\n" : "\\r";
        else
            closed += c;
        if (c == '"')
            inQuotes = !inQuotes;
        ++i;
    }
    if (inQuotes)
        closed += '"';
    const size_t first = closed.find_first_not_of(" \t");
    closed.erase(0, first == std::string::npos ? closed.size() : first);
    return closed;
}

}   // namespace

// Returns section and key pairs in stored order; the empty section name stands for the General
// group.
std::vector<std::pair<std::string, std::string>> CIniProfileStore::Keys() const
{
    std::vector<std::pair<std::string, std::string>> keys;
    for (const Section& section : m_sections)
        for (const Entry& entry : section.entries)
            keys.emplace_back(section.name, entry.key);
    return keys;
}

// Sections with no entries are skipped, and a blank line separates groups. Every raw value passes
// through WritableRaw, so a value read with a continuation or an open quote cannot swallow the
// next line when the file is read again.
std::string CIniProfileStore::Serialize() const
{
    std::string out;
    for (const Section& section : m_sections) {
        if (section.entries.empty())
            continue;
        if (!out.empty())
            out += '\n';
        out += GroupHeader(section.name);
        out += '\n';
        for (const Entry& entry : section.entries) {
            out += EscapeKey(entry.key);
            out += '=';
            out += WritableRaw(entry.raw);
            out += '\n';
        }
    }
    return out;
}

const CIniProfileStore::Entry* CIniProfileStore::Find(std::string_view section, std::string_view name) const
{
    // Searches linearly by exact, case-sensitive section and key names.
    for (const Section& s : m_sections) {
        if (s.name != section)
            continue;
        for (const Entry& entry : s.entries)
            if (entry.key == name)
                return &entry;
    }
    return nullptr;
}

// Adds the section, then the entry, when missing, so sections and keys keep the order in which
// they were first seen; a new entry starts with an empty raw value.
CIniProfileStore::Entry& CIniProfileStore::Put(std::string_view section, std::string_view name)
{
    Section* target = nullptr;
    for (Section& s : m_sections)
        if (s.name == section)
            target = &s;
    if (!target)
        target = &m_sections.emplace_back(Section{std::string(section), {}});
    for (Entry& entry : target->entries)
        if (entry.key == name)
            return entry;
    return target->entries.emplace_back(Entry{std::string(name), {}, false});
}

void CIniProfileStore::Store(std::string_view section, std::string_view name, std::string raw, bool bOverride)
{
    // The store is marked dirty only when the raw text changes, so writing back the same values
    // leaves the file alone on Flush; the lookup comes before Put, which would otherwise create
    // the entry.
    const Entry* existing = Find(section, name);
    if (!existing || existing->raw != raw)
        m_bDirty = true;
    Entry& entry = Put(section, name);
    entry.raw = std::move(raw);
    entry.bOverride = bOverride;
}

int CIniProfileStore::GetInt(std::string_view section, std::string_view name, int def)
{
    // A missing entry, a list, a wrapped type or text that ParseProfileInt rejects all give def.
    const Entry* entry = Find(section, name);
    std::string text;
    if (!entry || !DecodeIniString(entry->raw, text))
        return def;
    return ParseProfileInt(text, entry->bOverride).value_or(def);
}

std::string CIniProfileStore::GetString(std::string_view section, std::string_view name, std::string_view def)
{
    const Entry* entry = Find(section, name);
    std::string text;
    if (!entry || !DecodeIniString(entry->raw, text))
        return std::string(def);
    return text;
}

void CIniProfileStore::WriteInt(std::string_view section, std::string_view name, int value)
{
    // The decimal text of an int holds only digits and '-', so it is stored raw without encoding.
    Store(section, name, std::to_string(value), false);
}

void CIniProfileStore::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    Store(section, name, EncodeIniString(value), false);
}

void CIniProfileStore::Set(std::string_view section, std::string_view name, std::string_view text)
{
    // Works like WriteString but marks the entry as an override, which GetInt passes on to
    // ParseProfileInt.
    Store(section, name, EncodeIniString(text), true);
}

bool CIniProfileStore::Flush(std::string* reason)
{
    // A read-only or unchanged store reports success without writing.
    if (m_mode == Mode::ReadOnly || !m_bDirty)
        return true;
    // A file that exists but could not be read is not overwritten; reason says why.
    if (m_bReadFailed) {
        if (reason)
            *reason = "the existing file could not be read";
        return false;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(m_strPath).parent_path();
    // The error from creating the folder is not checked; the write below reports its own failure.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::string text = Serialize();
    if (!WriteFileReplacing(m_strPath, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, reason))
        return false;
    // Cleared only after a successful write, so the destructor tries a failed Flush again.
    m_bDirty = false;
    return true;
}
