/*
 * Decides whether a trimmed text is one date, optionally followed by a time. A Scanner holds a
 * single position that its Read methods advance on success. ReadDate tries numeric forms first,
 * then forms that start with a month name. When a longer form fails part-way, it rewinds to a
 * saved position so a shorter form can still match. IsDateText accepts only when the date reaches
 * the end of the text or the rest passes IsTimeTail.
 */
#include "data/DateText.h"

#include <array>

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00a0'; }
// Folds only ASCII A to Z, so month names match in ASCII letters of any case and nothing else.
constexpr char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Reads the date's parts left to right; every Read moves past what it took, or fails.
class Scanner {
public:
    explicit Scanner(std::u16string_view text) : m_text(text) {}

    bool AtEnd() const { return m_p == m_text.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : m_text[m_p]; }
    void Skip() { ++m_p; }
    size_t Position() const { return m_p; }
    void Rewind(size_t p) { m_p = p; }

    // 1 to maxDigits digits; count says how many were read.
    bool ReadNumber(int maxDigits, int& value, int& count)
    {
        value = 0;
        count = 0;
        // Stops at maxDigits, and the check below fails when a digit still follows, so "20245"
        // with maxDigits 4 is refused rather than read as 2024; the position stays after the
        // digits taken even then.
        while (!AtEnd() && IsDigit(m_text[m_p]) && count < maxDigits) {
            value = value * 10 + (m_text[m_p++] - u'0');
            ++count;
        }
        return count > 0 && (AtEnd() || !IsDigit(m_text[m_p]));
    }

    // A month name, full or its first three letters, optionally followed by a point.
    bool ReadMonth(int& month)
    {
        static constexpr std::array<std::u16string_view, 12> kMonths = {
            u"january", u"february", u"march",     u"april",   u"may",      u"june",
            u"july",    u"august",   u"september", u"october", u"november", u"december"};
        size_t end = m_p;
        // The whole run of letters is measured first and a name must match all of it, so "Janu" (4
        // letters) fails while "Jan", "January" and "Sept" match.
        while (end < m_text.size() && Lower(m_text[end]) >= u'a' && Lower(m_text[end]) <= u'z')
            ++end;
        const size_t length = end - m_p;
        if (length < 3)
            return false;
        for (size_t i = 0; i < kMonths.size(); ++i) {
            const std::u16string_view name = kMonths[i];
            // "Sept" is common too.
            const bool fits = length == 3 || length == name.size() || (i == 8 && length == 4);
            if (!fits || length > name.size())
                continue;
            bool same = true;
            for (size_t k = 0; k < length && same; ++k)
                same = Lower(m_text[m_p + k]) == name[k];
            if (same) {
                month = int(i) + 1;
                m_p = end;
                if (Peek() == u'.')
                    Skip();
                return true;
            }
        }
        return false;
    }

    // One of the separators given, spaces allowed around it (a separator of ' ' is spaces alone).
    bool ReadSeparator(std::u16string_view allowed, char16_t& found)
    {
        const size_t start = m_p;
        while (!AtEnd() && IsSpace(m_text[m_p]))
            ++m_p;
        // Spaces were skipped just above, so a space is never taken here; it counts as a separator
        // only through the branch below, e.g. "15 Jan" with allowed " ," gives found = ' '.
        if (!AtEnd() && allowed.find(m_text[m_p]) != std::u16string_view::npos && m_text[m_p] != u' ') {
            found = m_text[m_p++];
            while (!AtEnd() && IsSpace(m_text[m_p]))
                ++m_p;
            return true;
        }
        if (m_p > start && allowed.find(u' ') != std::u16string_view::npos) {
            found = u' ';
            return true;
        }
        // A failed read gives back the spaces it skipped, leaving the position where it was.
        m_p = start;
        return false;
    }

private:
    std::u16string_view m_text;
    size_t m_p = 0;
};

constexpr bool IsMonth(int m) { return m >= 1 && m <= 12; }
constexpr bool IsDay(int d) { return d >= 1 && d <= 31; }

// A time after the date: `T` or spaces, then hh:mm, optional :ss and fraction, optional
// AM/PM and an optional zone (`Z`, `+01:00`).
bool IsTimeTail(std::u16string_view rest)
{
    size_t p = 0;
    const size_t n = rest.size();
    if (p < n && (rest[p] == u'T' || rest[p] == u't'))
        ++p;
    else if (p < n && IsSpace(rest[p]))
        while (p < n && IsSpace(rest[p]))
            ++p;
    else
        return false;
    // Reads up to most digits at the shared position p and returns how many it took.
    const auto digits = [&](size_t most) {
        const size_t start = p;
        while (p < n && IsDigit(rest[p]) && p - start < most)
            ++p;
        return p - start;
    };
    // Hour of one or two digits, minutes of exactly two: "T9:30" passes, "09:3" fails.
    if (digits(2) == 0 || p >= n || rest[p] != u':')
        return false;
    ++p;
    if (digits(2) != 2)
        return false;
    if (p < n && rest[p] == u':') {
        ++p;
        if (digits(2) != 2)
            return false;
        if (p < n && rest[p] == u'.') {
            ++p;
            if (digits(9) == 0)
                return false;
        }
    }
    while (p < n && IsSpace(rest[p]))
        ++p;
    if (p + 1 < n && (Lower(rest[p]) == u'a' || Lower(rest[p]) == u'p') && Lower(rest[p + 1]) == u'm')
        p += 2;
    if (p < n && (rest[p] == u'Z' || rest[p] == u'z')) {
        ++p;
    } else if (p < n && (rest[p] == u'+' || rest[p] == u'-')) {
        ++p;
        if (digits(2) != 2)
            return false;
        if (p < n && rest[p] == u':')
            ++p;
        // Zone minutes are optional and their count unchecked, so "+01", "+0100" and "+01:00" all
        // end here.
        digits(2);
    }
    // Any character left over means the tail is not a time.
    return p == n;
}

// The date at the start of the scanner; on success the scanner stands just past it.
bool ReadDate(Scanner& s)
{
    const size_t start = s.Position();
    int a = 0, b = 0, c = 0, na = 0, nb = 0, nc = 0, month = 0;
    char16_t sep = 0, sep2 = 0;

    // Numeric forms: year first (2024-01-15, 2024/01, 2024.1.15) or day/month first.
    if (s.ReadNumber(4, a, na)) {
        const size_t afterFirst = s.Position();
        if (s.ReadSeparator(u"-/.", sep)) {
            if (s.ReadNumber(2, b, nb)) {
                const size_t afterSecond = s.Position();
                // The third part must repeat the first separator: in "2024-01/15" the triple
                // fails, the year-month reading stops before "/15", and IsDateText rejects the
                // leftover.
                if (s.Peek() == sep) {
                    s.Skip();
                    if (s.ReadNumber(4, c, nc)) {
                        // Year first: "2024-01-15" gives a=2024, b=1, c=15 with nc=2, so it is
                        // accepted.
                        if (na == 4)
                            return IsMonth(b) && IsDay(c) && nc <= 2;
                        // Day or month first, with a two- or four-digit year: "13/01/24" fits as
                        // day first, "01/13/2024" as month first, and "13/13/24" fits neither.
                        if (nc == 2 || nc == 4)
                            return na <= 2 && ((IsDay(a) && IsMonth(b)) || (IsMonth(a) && IsDay(b)));
                        return false;
                    }
                }
                s.Rewind(afterSecond);
                // Year and month alone: 2024-01, 2024/1.
                return na == 4 && sep != u'.' && IsMonth(b);
            }
            // 15-Jan-2024, 15 Jan 2024, 15-Jan.
            if (na <= 2 && IsDay(a) && s.ReadMonth(month)) {
                const size_t afterMonth = s.Position();
                if (s.ReadSeparator(u"-/. ", sep2) && s.ReadNumber(4, c, nc) && (nc == 2 || nc == 4))
                    return true;
                s.Rewind(afterMonth);
                // The year is optional, so "15-Jan" succeeds with the scanner just after the
                // month.
                return true;
            }
        } else if (s.ReadSeparator(u" ", sep) && na <= 2 && IsDay(a) && s.ReadMonth(month)) {
            // 15 January 2024, 15 Jan.
            const size_t afterMonth = s.Position();
            // Only a four-digit year follows here: in "15 Jan 24" the year is dropped, and the
            // leftover " 24" then fails IsTimeTail.
            if (s.ReadSeparator(u" ,", sep2) && s.ReadNumber(4, c, nc) && nc == 4)
                return true;
            s.Rewind(afterMonth);
            return true;
        }
        s.Rewind(afterFirst);
        return false;
    }
    // A failed first ReadNumber may have moved past digits, e.g. four of "12345".
    s.Rewind(start);
    // Month first: Jan 15, 2024; January 15 2024; Jan-24; Jan 2024; Jan-15-2024.
    if (s.ReadMonth(month)) {
        if (!s.ReadSeparator(u"-/. ", sep))
            return false;
        if (!s.ReadNumber(4, b, nb))
            return false;
        const size_t afterNumber = s.Position();
        if (nb == 4)
            return true;   // Jan 2024
        // A comma is allowed only before a four-digit year: "Jan 15, 2024" passes, "Jan 15, 24"
        // does not, and "Jan 32 2024" fails IsDay.
        if (s.ReadSeparator(u",-/. ", sep2) && s.ReadNumber(4, c, nc) && (nc == 4 || (nc == 2 && sep2 != u',')))
            return IsDay(b);
        s.Rewind(afterNumber);
        // "Jan 15" and "Jan-24" pass; a three-digit number such as "Jan 123" fails.
        return nb <= 2;   // Jan 15, Jan-24
    }
    return false;
}

}   // namespace

bool IsDateText(std::u16string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // Empty texts and texts longer than 64 units are refused before any scanning.
    if (text.empty() || text.size() > 64)
        return false;
    Scanner s(text);
    if (!ReadDate(s))
        return false;
    return s.AtEnd() || IsTimeTail(text.substr(s.Position()));
}
