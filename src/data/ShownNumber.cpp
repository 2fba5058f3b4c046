#include "data/ShownNumber.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>

#include "data/NumberParse.h"

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Spaces a spreadsheet puts around a number or between its groups: the no-break spaces of the
// French and other locales besides the ASCII ones.
constexpr bool IsBlank(char16_t c) { return IsAsciiSpace(c) || c == u'\u00a0' || c == u'\u202f' || c == u'\u2009'; }

constexpr bool IsGroupSeparator(char16_t c, char16_t decimal)
{
    return c != decimal && (c == u',' || c == u'.' || c == u'\'' || c == u'\u2019' || c == u' ' || c == u'\u00a0' ||
                            c == u'\u202f' || c == u'\u2009');
}

constexpr bool IsSign(char16_t c) { return c == u'-' || c == u'+' || c == u'\u2212'; }

constexpr bool IsCurrencySign(char16_t c)
{
    return c == u'$' || (c >= u'\u00a2' && c <= u'\u00a5') || c == u'\u058f' || c == u'\u0e3f' || c == u'\u17db' ||
           (c >= u'\u20a0' && c <= u'\u20c0') || c == u'\ufdfc' || c == u'\ufe69' || c == u'\uff04' || c == u'\uffe0' ||
           c == u'\uffe1' || c == u'\uffe5' || c == u'\uffe6';
}

// Currencies written with letters: the common ISO codes and the local abbreviations that
// spreadsheets' currency formats show. A longer form comes before its own prefix.
constexpr std::u16string_view kCurrencyWords[] = {
    u"USD",
    u"EUR",
    u"GBP",
    u"JPY",
    u"CHF",
    u"CNY",
    u"RMB",
    u"CAD",
    u"AUD",
    u"NZD",
    u"HKD",
    u"SGD",
    u"SEK",
    u"NOK",
    u"DKK",
    u"ISK",
    u"PLN",
    u"CZK",
    u"HUF",
    u"RON",
    u"BGN",
    u"RUB",
    u"UAH",
    u"TRY",
    u"INR",
    u"KRW",
    u"BRL",
    u"MXN",
    u"ARS",
    u"CLP",
    u"COP",
    u"ZAR",
    u"ILS",
    u"AED",
    u"SAR",
    u"THB",
    u"IDR",
    u"MYR",
    u"PHP",
    u"VND",
    u"TWD",
    u"EGP",
    u"NGN",
    u"KES",
    u"US$",
    u"NZ$",
    u"HK$",
    u"R$",
    u"C$",
    u"A$",
    u"S$",
    u"kr.",
    u"kr",
    u"z\u0142",
    u"K\u010d",
    u"Ft",
    u"Fr.",
    u"lei",
    u"Rs.",
    u"Rs",
    u"\u0440\u0443\u0431.",
    u"\u0440\u0443\u0431",
    u"\u043b\u0432.",
    u"\u043b\u0432",
};

// The length of the currency sign or word that s starts with, 0 when none.
size_t CurrencyLength(std::u16string_view s)
{
    if (s.empty())
        return 0;
    if (IsCurrencySign(s[0]))
        return 1;
    if (s[0] < u'A')   // digits, signs, points: most cells
        return 0;
    for (std::u16string_view word : kCurrencyWords)
        if (s.starts_with(word))
            return word.size();
    return 0;
}

// The shown number rewritten as a C decimal (sign, digits, point, exponent) for ReadCellNumber
// to convert: one conversion for both rules, so that they agree to the last bit. Short texts
// stay on the stack.
class DecimalText {
public:
    void Push(char16_t c)
    {
        if (m_strLong.empty()) {
            if (m_nSize < std::size(m_local)) {
                m_local[m_nSize++] = c;
                return;
            }
            m_strLong.assign(m_local, m_nSize);
        }
        m_strLong.push_back(c);
    }
    std::u16string_view View() const
    {
        return m_strLong.empty() ? std::u16string_view(m_local, m_nSize) : std::u16string_view(m_strLong);
    }

private:
    char16_t m_local[64];
    size_t m_nSize = 0;
    std::u16string m_strLong;
};

// True when text is wholly a shown number with the given decimal mark; its C form is then in
// out.
bool ParseShown(std::u16string_view text, char16_t decimal, DecimalText& out)
{
    size_t p = 0, n = text.size();
    const auto trim = [&] {
        while (p < n && IsBlank(text[p]))
            ++p;
        while (n > p && IsBlank(text[n - 1]))
            --n;
    };
    trim();
    const bool parentheses = n - p >= 2 && text[p] == u'(' && text[n - 1] == u')';
    if (parentheses) {
        ++p;
        --n;
        trim();
    }

    // Before the digits: a sign (not inside accounting parentheses) and a currency, either first.
    bool sign = false, negative = parentheses, currency = false;
    for (;;) {
        if (!sign && !parentheses && p < n && IsSign(text[p])) {
            sign = true;
            negative = text[p] != u'+';
            ++p;
        } else if (const size_t length = currency ? 0 : CurrencyLength(text.substr(p, n - p)); length > 0) {
            currency = true;
            p += length;
        } else {
            break;
        }
        while (p < n && IsBlank(text[p]))
            ++p;
    }
    if (negative)
        out.Push(u'-');

    // The integer part: its first group of one to three digits, the others of exactly three.
    const size_t integerStart = p;
    for (; p < n && IsDigit(text[p]); ++p)
        out.Push(text[p]);
    bool anyDigit = p > integerStart;
    if (p + 1 < n && IsGroupSeparator(text[p], decimal) && IsDigit(text[p + 1])) {
        if (p - integerStart > 3)
            return false;
        // A space before something else than digits ends the number (`5 000 €`).
        const char16_t group = text[p];
        while (p + 1 < n && text[p] == group && IsDigit(text[p + 1])) {
            size_t q = p + 1;
            while (q < n && IsDigit(text[q]))
                ++q;
            if (q - p != 4 || p == integerStart)
                return false;
            for (++p; p < q; ++p)
                out.Push(text[p]);
        }
    }
    if (p < n && text[p] == decimal) {
        out.Push(u'.');
        for (++p; p < n && IsDigit(text[p]); ++p) {
            out.Push(text[p]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return false;
    // An exponent only when digits follow its mark: `5EUR` is five euros.
    if (p < n && (text[p] == u'e' || text[p] == u'E')) {
        size_t q = p + 1;
        if (q < n && (text[q] == u'+' || text[q] == u'-'))
            ++q;
        if (q < n && IsDigit(text[q])) {
            for (; p < q; ++p)
                out.Push(text[p] == u'E' ? u'e' : text[p]);
            for (; p < n && IsDigit(text[p]); ++p)
                out.Push(text[p]);
        }
    }

    // After the digits: a percent sign and a currency, either first.
    bool percent = false;
    for (;;) {
        while (p < n && IsBlank(text[p]))
            ++p;
        if (!percent && p < n && text[p] == u'%') {
            percent = true;
            ++p;
        } else if (const size_t length = currency ? 0 : CurrencyLength(text.substr(p, n - p)); length > 0) {
            currency = true;
            p += length;
        } else {
            break;
        }
    }
    return p == n;
}

// A C decimal and nothing else, as a program writes numbers: `-7`, `1234.5`, `3.2e5`.
bool IsPlainDecimal(std::u16string_view text)
{
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsAsciiSpace(text[p]))
        ++p;
    if (p < n && (text[p] == u'+' || text[p] == u'-'))
        ++p;
    const size_t digits = p;
    while (p < n && IsDigit(text[p]))
        ++p;
    size_t count = p - digits;
    if (p < n && text[p] == u'.') {
        const size_t fraction = ++p;
        while (p < n && IsDigit(text[p]))
            ++p;
        count += p - fraction;
    }
    if (count == 0)
        return false;
    if (p < n && (text[p] == u'e' || text[p] == u'E')) {
        ++p;
        if (p < n && (text[p] == u'+' || text[p] == u'-'))
            ++p;
        const size_t exponent = p;
        while (p < n && IsDigit(text[p]))
            ++p;
        if (p == exponent)
            return false;
    }
    while (p < n && IsAsciiSpace(text[p]))
        ++p;
    return p == n;
}

enum class CellVote { None, Point, Comma, Ambiguous };

// What one cell says about the table's decimal mark. Only a point or a comma can be read two
// ways; a plain C decimal read two ways (`1.200`) says nothing, so that it keeps its C value.
CellVote VoteOf(std::u16string_view cell)
{
    if (std::none_of(cell.begin(), cell.end(), [](char16_t c) { return c == u'.' || c == u','; }))
        return CellVote::None;
    DecimalText point, comma;
    const bool asPoint = ParseShown(cell, u'.', point);
    const bool asComma = ParseShown(cell, u',', comma);
    if (asPoint != asComma)
        return asPoint ? CellVote::Point : CellVote::Comma;
    if (!asPoint || point.View() == comma.View() || IsPlainDecimal(cell))
        return CellVote::None;
    return CellVote::Ambiguous;
}

constexpr bool IsCellBreak(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

// Once one mark leads by this many cells the rest of the table cannot turn it in practice.
constexpr int kSettledLead = 1000;
// A larger text is sampled: windows of this many characters in all, spread evenly over it.
constexpr size_t kScanBudget = size_t(1) << 20;
constexpr size_t kWindows = 32;

struct Votes {
    int point = 0, comma = 0, ambiguous = 0;
    bool Settled() const { return point - comma >= kSettledLead || comma - point >= kSettledLead; }
};

// Counts the cells that start in [begin, end) of text, the last one read to its end. A cell
// under way at begin is skipped unless begin starts the text.
void CountVotes(std::u16string_view text, size_t begin, size_t end, Votes& votes)
{
    end = std::min(end, text.size());
    size_t p = begin;
    if (p > 0) {
        while (p < text.size() && !IsCellBreak(text[p - 1]))
            ++p;
    }
    while (p < end && !votes.Settled()) {
        size_t q = p;
        while (q < text.size() && !IsCellBreak(text[q]))
            ++q;
        switch (VoteOf(text.substr(p, q - p))) {
        case CellVote::Point: ++votes.point; break;
        case CellVote::Comma: ++votes.comma; break;
        case CellVote::Ambiguous: ++votes.ambiguous; break;
        case CellVote::None: break;
        }
        p = q + 1;
    }
}

}   // namespace

bool IsBlankCell(std::u16string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

double ReadShownNumber(std::u16string_view text, DecimalMark mark)
{
    // Most cells are C decimals with nothing after them, which both rules read alike (but for
    // a point under the comma): one pass of the old rule then does.
    size_t length = 0;
    const double leading = ReadCellNumber(text, length);
    if (length > 0 && std::all_of(text.begin() + ptrdiff_t(length), text.end(), IsBlank) &&
        (mark != DecimalMark::Comma || text.substr(0, length).find(u'.') == std::u16string_view::npos))
        return leading;
    DecimalText decimal;
    if (ParseShown(text, mark == DecimalMark::Comma ? u',' : u'.', decimal))
        return ReadCellNumber(decimal.View());
    return leading;
}

bool IsShownNumber(std::u16string_view text, DecimalMark mark)
{
    size_t length = 0;
    ReadCellNumber(text, length);
    if (length > 0 && std::all_of(text.begin() + ptrdiff_t(length), text.end(), IsBlank))
        return true;
    DecimalText decimal;
    return ParseShown(text, mark == DecimalMark::Comma ? u',' : u'.', decimal);
}

DecimalMark DecideDecimalMark(std::u16string_view importText, DecimalMark fallback)
{
    Votes votes;
    const size_t size = importText.size();
    if (size <= kScanBudget) {
        CountVotes(importText, 0, size, votes);
    } else {
        for (size_t w = 0; w < kWindows && !votes.Settled(); ++w) {
            const size_t begin = size / kWindows * w;
            CountVotes(importText, begin, begin + kScanBudget / kWindows, votes);
        }
    }
    if (votes.point != votes.comma)
        return votes.point > votes.comma ? DecimalMark::Point : DecimalMark::Comma;
    if (votes.point > 0 || votes.ambiguous > 0)
        return fallback;
    return DecimalMark::Point;
}

namespace {

// The decimal marks of the locales, by language (ISO 639 code) and, where a territory differs
// from its language, by language_TERRITORY; as the Unicode CLDR gives them (Qt's data, which
// a test checks this against). A table, not the C library's locale data: the renderer is
// linked statically, and a static program cannot load locales; nor need a locale be installed
// for its name to say how the user writes numbers.
constexpr std::string_view kCommaLanguages[] = {
    "af", "agq", "ast", "az",  "bas", "be", "bg",  "br",  "bs",  "ca",  "cs",  "da",  "de",  "dsb", "dua", "dyo", "el",
    "eo", "es",  "et",  "eu",  "ewo", "ff", "fi",  "fo",  "fr",  "fur", "fy",  "gl",  "hr",  "hsb", "hu",  "hy",  "ia",
    "id", "is",  "it",  "jgo", "jv",  "ka", "kab", "kea", "kgp", "kk",  "kkj", "kl",  "km",  "ksf", "ksh", "ku",  "ky",
    "lb", "ln",  "lo",  "lt",  "lu",  "lv", "mgh", "mk",  "mua", "nb",  "nds", "nl",  "nmg", "nn",  "nnh", "no",  "os",
    "pl", "pt",  "rn",  "ro",  "ru",  "rw", "sah", "sc",  "se",  "seh", "sg",  "shi", "sk",  "sl",  "smn", "sq",  "sr",
    "su", "sv",  "tg",  "tk",  "tr",  "tt", "tzm", "uk",  "uz",  "vi",  "wae", "wo",  "yav", "yrl", "zgh",
};
// Languages whose decimal mark is neither (Arabic's U+066B): the cells alone decide.
constexpr std::string_view kOtherMarkLanguages[] = {"ar", "ckb", "fa", "ks", "lrc", "mzn", "ps", "sd"};
struct TerritoryMark {
    std::string_view locale;
    DecimalMark mark;
};
constexpr TerritoryMark kTerritoryMarks[] = {
    {"ar_AE", DecimalMark::Point},     {"ar_DZ", DecimalMark::Comma},     {"ar_EH", DecimalMark::Point},
    {"ar_LY", DecimalMark::Comma},     {"ar_MA", DecimalMark::Comma},     {"ar_TN", DecimalMark::Comma},
    {"az_IR", DecimalMark::Point},     {"de_CH", DecimalMark::Point},     {"de_LI", DecimalMark::Point},
    {"en_AT", DecimalMark::Comma},     {"en_BE", DecimalMark::Comma},     {"en_DE", DecimalMark::Comma},
    {"en_DK", DecimalMark::Comma},     {"en_FI", DecimalMark::Comma},     {"en_NL", DecimalMark::Comma},
    {"en_SE", DecimalMark::Comma},     {"en_SI", DecimalMark::Comma},     {"en_ZA", DecimalMark::Comma},
    {"es_419", DecimalMark::Point},    {"es_BR", DecimalMark::Point},     {"es_BZ", DecimalMark::Point},
    {"es_CU", DecimalMark::Point},     {"es_DO", DecimalMark::Point},     {"es_GT", DecimalMark::Point},
    {"es_HN", DecimalMark::Point},     {"es_MX", DecimalMark::Point},     {"es_NI", DecimalMark::Point},
    {"es_PA", DecimalMark::Point},     {"es_PE", DecimalMark::Point},     {"es_PR", DecimalMark::Point},
    {"es_SV", DecimalMark::Point},     {"es_US", DecimalMark::Point},     {"it_CH", DecimalMark::Point},
    {"ms_BN", DecimalMark::Comma},     {"ms_ID", DecimalMark::Comma},     {"pa_PK", DecimalMark::Undecided},
    {"qu_BO", DecimalMark::Comma},     {"sd_IN", DecimalMark::Point},     {"sw_CD", DecimalMark::Comma},
    {"ur_IN", DecimalMark::Undecided}, {"uz_AF", DecimalMark::Undecided},
};

}   // namespace

DecimalMark DecimalMarkOfLocale(std::string_view name)
{
    // language[_TERRITORY][.codeset][@modifier]
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    if (name.empty() || name == "C" || name == "POSIX")
        return DecimalMark::Undecided;
    for (const TerritoryMark& t : kTerritoryMarks)
        if (name == t.locale)
            return t.mark;
    const std::string_view language = name.substr(0, name.find('_'));
    if (std::binary_search(std::begin(kCommaLanguages), std::end(kCommaLanguages), language))
        return DecimalMark::Comma;
    if (std::find(std::begin(kOtherMarkLanguages), std::end(kOtherMarkLanguages), language) !=
        std::end(kOtherMarkLanguages))
        return DecimalMark::Undecided;
    return DecimalMark::Point;
}

DecimalMark LocaleDecimalMark()
{
    // The variables in the order the C library and Qt consult them; an empty one is unset.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return DecimalMarkOfLocale(value);
    }
    return DecimalMark::Undecided;
}
