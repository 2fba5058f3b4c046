/*
 * Rebuilds Office Open XML packages whose relationships use absolute targets, and measures ZIP
 * packages before they are read. MendAbsolutePartNames reads the archive through orcus and
 * rewrites each .rels with RelativeTargets, relative to the folder RelsFolder gives. When the
 * package has no shared-strings part, it also turns worksheets' inline strings into shared strings
 * through SharedInlineStrings and InlineText, then writes everything into a CStoredZip. CStoredZip
 * builds an uncompressed archive in memory with the little-endian Put helpers and Crc32.
 * LargestDeclaredPart parses the central directory by hand with the Get helpers, and
 * PackageFlatOds uses the same writer to wrap a flat document.
 */
#include "workbook/PartNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <vector>

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

namespace {

// CRC-32 of the bytes as ZIP entries record it; the lookup table is built once, on the first call.
uint32_t Crc32(std::string_view bytes)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Little-endian writes, the byte order of every ZIP field: Put16(out, 0x0102) appends 0x02, then
// 0x01.
void Put16(std::string& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Little-endian reads. The caller must keep at+1 (at+3 for Get32) inside bytes.
uint32_t Get16(std::string_view bytes, size_t at)
{
    return uint32_t(static_cast<unsigned char>(bytes[at])) | uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
}
uint32_t Get32(std::string_view bytes, size_t at) { return Get16(bytes, at) | Get16(bytes, at + 2) << 16; }

// A ZIP archive of stored (uncompressed) entries.
class CStoredZip {
public:
    // Each entry is written twice. A local header, then the name and the raw data, go into
    // m_strOut. A central directory record goes into m_strCentral and points back at the local
    // header's offset, which is taken before anything is written.
    void Add(std::string_view name, std::string_view data)
    {
        const uint32_t crc = Crc32(data);
        const auto offset = uint32_t(m_strOut.size());
        Put32(m_strOut, 0x04034B50);
        Header(m_strOut, name, data, crc);
        m_strOut += name;
        m_strOut += data;
        Put32(m_strCentral, 0x02014B50);
        Put16(m_strCentral, 20);   // made by
        Header(m_strCentral, name, data, crc);
        Put16(m_strCentral, 0);   // comment
        Put16(m_strCentral, 0);   // disk
        Put16(m_strCentral, 0);   // internal attributes
        Put32(m_strCentral, 0);   // external attributes
        Put32(m_strCentral, offset);
        m_strCentral += name;
        ++m_nEntries;
    }
    // Appends the central directory after all local entries, then the end record with the entry
    // count (for this disk and in all), the directory's size and its start offset. The buffer is
    // moved out, so call Finish once, after the last Add.
    std::string Finish()
    {
        const auto offset = uint32_t(m_strOut.size());
        m_strOut += m_strCentral;
        Put32(m_strOut, 0x06054B50);
        Put16(m_strOut, 0);
        Put16(m_strOut, 0);
        Put16(m_strOut, m_nEntries);
        Put16(m_strOut, m_nEntries);
        Put32(m_strOut, uint32_t(m_strCentral.size()));
        Put32(m_strOut, offset);
        Put16(m_strOut, 0);
        return std::move(m_strOut);
    }

private:
    // These are the fields the local header and the central record share, in the same order.
    // Compressed and uncompressed sizes are equal because the data is stored as it is.
    static void Header(std::string& out, std::string_view name, std::string_view data, uint32_t crc)
    {
        Put16(out, 20);     // version needed
        Put16(out, 0);      // flags
        Put16(out, 0);      // stored
        Put16(out, 0);      // time
        Put16(out, 0x21);   // date: 1980-01-01
        Put32(out, crc);
        Put32(out, uint32_t(data.size()));
        Put32(out, uint32_t(data.size()));
        Put16(out, uint32_t(name.size()));
        Put16(out, 0);   // extra
    }

    std::string m_strOut;
    std::string m_strCentral;
    uint32_t m_nEntries = 0;
};

// The folder a relationship file describes: "xl" for xl/_rels/workbook.xml.rels.
std::string_view RelsFolder(std::string_view name)
{
    // Example: "xl/_rels/workbook.xml.rels" finds _rels/ at 3 and keeps "xl", dropping the slash
    // before it. "_rels/.rels" finds it at 0 and gives the package root "", as does a name without
    // _rels/.
    const size_t rels = name.rfind("_rels/");
    if (rels == std::string_view::npos)
        return {};
    return name.substr(0, rels > 0 ? rels - 1 : 0);
}

// The text of an <is> element: its <t> elements' contents, still escaped as XML.
std::string InlineText(std::string_view is)
{
    std::string text;
    size_t at = 0;
    for (;;) {
        // A tag whose name only begins with t, or <t/>, is passed over; a <t .../> closed by />
        // ends the scan.
        size_t open = is.find("<t", at);
        if (open == std::string_view::npos)
            break;
        if (open + 2 < is.size() && is[open + 2] != '>' && is[open + 2] != ' ') {
            at = open + 2;
            continue;
        }
        const size_t start = is.find('>', open);
        if (start == std::string_view::npos || is[start - 1] == '/')
            break;
        const size_t end = is.find("</t>", start);
        if (end == std::string_view::npos)
            break;
        // Rich-text runs each have their own <t>, so their texts are joined in document order.
        text += is.substr(start + 1, end - start - 1);
        at = end + 4;
    }
    return text;
}

}   // namespace

// Example: with strings empty, <c r="A1" t="inlineStr"><is><t>x</t></is></c> becomes <c r="A1"
// t="s"><v>0</v></c>, and "x" is appended. Each index is strings.size() at that moment, so one
// vector shared by all worksheets numbers the texts across the workbook. The first cell whose
// shape does not match stops the rewriting, and the rest of the sheet is copied unchanged.
std::string SharedInlineStrings(std::string_view sheet, std::vector<std::string>& strings)
{
    std::string out;
    constexpr std::string_view kInline = "t=\"inlineStr\"";
    size_t at = 0;
    for (;;) {
        const size_t found = sheet.find(kInline, at);
        if (found == std::string_view::npos)
            break;
        const size_t close = sheet.find('>', found);
        if (close == std::string_view::npos || sheet[close - 1] == '/')
            break;
        const size_t isOpen = sheet.find("<is>", close);
        const size_t cellEnd = sheet.find("</c>", close);
        // The <is> must open before this cell's </c>, so an inlineStr cell without one is not
        // paired with a later cell's text.
        if (isOpen == std::string_view::npos || cellEnd == std::string_view::npos || isOpen > cellEnd)
            break;
        const size_t isClose = sheet.find("</is>", isOpen);
        if (isClose == std::string_view::npos || isClose > cellEnd)
            break;
        out += sheet.substr(at, found - at);
        out += "t=\"s\"";
        out += sheet.substr(found + kInline.size(), isOpen - found - kInline.size());
        out += "<v>" + std::to_string(strings.size()) + "</v>";
        strings.push_back(InlineText(sheet.substr(isOpen, isClose - isOpen)));
        at = isClose + 5;
    }
    out += sheet.substr(at);
    return out;
}

// Example with folder "xl": Target="/xl/worksheets/sheet1.xml" becomes
// Target="worksheets/sheet1.xml". Target="/docProps/core.xml" climbs once, since "xl" has no slash
// left, and becomes Target="../docProps/core.xml". With folder "" only the leading slash is
// dropped.
std::string RelativeTargets(std::string_view rels, std::string_view folder)
{
    std::string out;
    constexpr std::string_view kTarget = "Target=\"/";
    size_t at = 0;
    for (;;) {
        const size_t found = rels.find(kTarget, at);
        if (found == std::string_view::npos)
            break;
        // An external target (TargetMode="External") is a URL, not a part: left alone.
        const size_t open = rels.rfind('<', found);
        const size_t close = rels.find('>', found);
        // The element is the text from the nearest < before the target to the next >, so the
        // external check looks at this one relationship only.
        const std::string_view element = rels.substr(open, close == std::string_view::npos ? close : close - open);
        out += rels.substr(at, found - at);
        out += "Target=\"";
        at = found + kTarget.size();
        if (element.find("TargetMode=\"External\"") != std::string_view::npos) {
            // The slash consumed with kTarget is put back, and the URL is copied unchanged on the
            // next round as ordinary text.
            out += '/';
            continue;
        }
        const size_t end = rels.find('"', at);
        std::string_view target = rels.substr(at, end == std::string_view::npos ? end : end - at);
        std::string_view base = folder;
        // Climb out of the folder until the target lies inside what is left of it.
        std::string up;
        while (!base.empty() &&
               !(target.starts_with(base) && target.size() > base.size() && target[base.size()] == '/')) {
            const size_t slash = base.rfind('/');
            base = slash == std::string_view::npos ? std::string_view() : base.substr(0, slash);
            up += "../";
        }
        out += up;
        out += base.empty() ? target : target.substr(base.size() + 1);
        // at now points at the closing quote, which is copied with the text after it.
        at += target.size();
    }
    out += rels.substr(at);
    return out;
}

// Works in two passes over the archive. The first looks only for any .rels entry holding
// Target="/" and stops at the first; without one the result is empty and nothing is rebuilt. The
// second copies every entry, in order, into a new stored archive, rewriting relationships, and
// also worksheets and content types when no shared-strings part exists.
std::string MendAbsolutePartNames(std::string_view package)
{
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t*>(package.data()), package.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        const size_t count = archive.get_file_entry_count();
        bool absolute = false;
        std::vector<unsigned char> buffer;
        for (size_t i = 0; i < count && !absolute; ++i) {
            const std::string_view name = archive.get_file_entry_name(i);
            if (!name.ends_with(".rels") || !archive.read_file_entry(name, buffer))
                continue;
            const std::string_view text(reinterpret_cast<const char*>(buffer.data()), buffer.size());
            absolute = text.find("Target=\"/") != std::string_view::npos;
        }
        if (!absolute)
            return {};
        // The same writer leaves its texts inline in the cells, which orcus drops: they become
        // shared strings, in a part of their own, unless the package has one already.
        bool hasShared = false;
        // When a shared-strings part is present, the inline texts stay in the sheets, and no part,
        // relationship or override is added.
        for (size_t i = 0; i < count; ++i)
            hasShared = hasShared || archive.get_file_entry_name(i) == "xl/sharedStrings.xml";
        std::vector<std::string> strings;
        CStoredZip out;
        for (size_t i = 0; i < count; ++i) {
            const std::string name(archive.get_file_entry_name(i));
            // One unreadable entry gives up the whole mend, and orcus then reads the original
            // bytes.
            if (!archive.read_file_entry(name, buffer))
                return {};
            const std::string_view data(reinterpret_cast<const char*>(buffer.data()), buffer.size());
            if (name.ends_with(".rels")) {
                // Every relationship file is made relative to its own folder, package-level and
                // part-level alike.
                std::string rels = RelativeTargets(data, RelsFolder(name));
                if (!hasShared && name == "xl/_rels/workbook.xml.rels") {
                    if (const size_t end = rels.rfind("</Relationships>"); end != std::string::npos)
                        rels.insert(end, "<Relationship Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                         "2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\" "
                                         "Id=\"rIdTallyplotStrings\"/>");
                }
                out.Add(name, rels);
            } else if (!hasShared && name.starts_with("xl/worksheets/") && name.ends_with(".xml")) {
                // strings collects the texts of all worksheets in entry order, matching the
                // indices written into their cells.
                out.Add(name, SharedInlineStrings(data, strings));
            } else if (!hasShared && name == "[Content_Types].xml") {
                std::string types(data);
                if (const size_t end = types.rfind("</Types>"); end != std::string::npos)
                    types.insert(end, "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                                      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
                out.Add(name, types);
            } else {
                out.Add(name, data);
            }
        }
        if (!hasShared) {
            std::string shared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"http://schemas."
                                 "openxmlformats.org/spreadsheetml/2006/main\">";
            for (const std::string& text : strings)
                shared += "<si><t xml:space=\"preserve\">" + text + "</t></si>";
            shared += "</sst>";
            // Added after every other entry; its relationship and content-type override were
            // already inserted above.
            out.Add("xl/sharedStrings.xml", shared);
        }
        return out.Finish();
    } catch (const std::bad_alloc&) {
        // Rethrown so that the caller reports running out of memory instead of reading the
        // unmended package.
        throw;   // not a package to leave as it is: the file is too large to read
    } catch (const std::exception&) {
        // Any other failure, such as orcus meeting bytes that are no archive, leaves the package
        // to be read as it is.
        return {};
    }
}

// Scans back from the end for the end-record signature, then walks the central directory that
// record points to. For each entry it takes the uncompressed size from the central record and from
// the local header, and keeps the larger. A record that would run past the bytes, or lacks its
// signature, ends the walk, and the largest size seen so far is returned.
uint64_t LargestDeclaredPart(std::string_view package)
{
    // The end record is the last 22 bytes, or comes before a comment of up to 65,535 bytes.
    constexpr size_t kEndRecord = 22, kCentralEntry = 46, kLocalHeader = 30;
    if (package.size() < kEndRecord)
        return 0;
    // Example: a 100,000-byte package is searched from offset 99,978 down to 34,443 (100,000 − 22
    // − 65,535).
    const size_t earliest = package.size() > kEndRecord + 0xFFFF ? package.size() - kEndRecord - 0xFFFF : 0;
    size_t end = package.size() - kEndRecord;
    while (package.substr(end, 4) != std::string_view("PK\x05\x06", 4)) {
        if (end == earliest)
            return 0;
        --end;
    }
    uint64_t largest = 0;
    const uint32_t count = Get16(package, end + 10);
    size_t at = Get32(package, end + 16);
    for (uint32_t i = 0; i < count; ++i) {
        // The checks are written as at > size − 46 so that at + 46 cannot overflow; they keep
        // every field read below inside the bytes.
        if (package.size() < kCentralEntry || at > package.size() - kCentralEntry ||
            package.substr(at, 4) != std::string_view("PK\x01\x02", 4))
            break;
        largest = std::max<uint64_t>(largest, Get32(package, at + 24));
        const size_t local = Get32(package, at + 42);
        if (package.size() >= kLocalHeader && local <= package.size() - kLocalHeader &&
            package.substr(local, 4) == std::string_view("PK\x03\x04", 4))
            largest = std::max<uint64_t>(largest, Get32(package, local + 22));
        // The next central record follows this one's fixed part, its name, its extra field and its
        // comment.
        at += kCentralEntry + Get16(package, at + 28) + Get16(package, at + 30) + Get16(package, at + 32);
    }
    return largest;
}

std::string PackageFlatOds(std::string_view flat)
{
    CStoredZip out;
    // mimetype is the first entry, where OpenDocument packages place it.
    out.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    out.Add("content.xml", flat);
    return out.Finish();
}
