/*
 * Keeps one process-wide copy of the graph title and the two axis labels. Every options record
 * rereads them from section "Preferences" when it is built. Each setter changes the copy and
 * writes it through the store of the record it was called on. SeriesFlags brings stored flag words
 * into one form.
 */
#include "settings/GraphOptions.h"

namespace {

constexpr std::string_view kTitleSection = "Preferences";

struct SharedTitles {
    std::string title;
    std::string xaxisLabel;
    std::string yaxisLabel;
};

SharedTitles& Titles()
{
    // Built on first use, holding the same placeholders that serve as defaults when the store
    // lacks the keys.
    static SharedTitles titles{"<Graph Title>", "<X axis label>", "<Y axis label>"};
    return titles;
}

}   // namespace

CGraphOptions::CGraphOptions(IProfileStore& store) : m_pTitleStore(&store)
{
    SharedTitles& titles = Titles();
    titles.title = store.GetString(kTitleSection, "Title", "<Graph Title>");
    titles.xaxisLabel = store.GetString(kTitleSection, "XaxisLabel", "<X axis label>");
    titles.yaxisLabel = store.GetString(kTitleSection, "YaxisLabel", "<Y axis label>");
}

const std::string& CGraphOptions::Title() { return Titles().title; }

const std::string& CGraphOptions::XaxisLabel() { return Titles().xaxisLabel; }

const std::string& CGraphOptions::YaxisLabel() { return Titles().yaxisLabel; }

void CGraphOptions::SetTitle(std::string text) { WriteTitle("Title", Titles().title, std::move(text)); }

void CGraphOptions::SetXaxisLabel(std::string text) { WriteTitle("XaxisLabel", Titles().xaxisLabel, std::move(text)); }

void CGraphOptions::SetYaxisLabel(std::string text) { WriteTitle("YaxisLabel", Titles().yaxisLabel, std::move(text)); }

void CGraphOptions::WriteTitle(std::string_view name, std::string& shared, std::string text)
{
    // The shared copy changes before the store is written, so every record reads the new text at
    // once.
    shared = std::move(text);
    m_pTitleStore->WriteString(kTitleSection, name, shared);
}

uint32_t CGraphOptions::SeriesFlags(uint32_t flags, uint32_t known, uint32_t rowsBit, uint32_t columnsBit)
{
    // Example: flags 0x60, with both series bits set, keep only the columns bit 0x40; flags with
    // neither bit set get the rows bit.
    const uint32_t series = (flags & columnsBit) ? columnsBit : rowsBit;
    return (flags & known & ~(rowsBit | columnsBit)) | series;
}
