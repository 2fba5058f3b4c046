#pragma once
// The common base of the seven graph options records. It holds the graph title and the
// two axis labels, shared by all graph types (one copy in the program, kept in section
// "Preferences"). Painters read them through Title(), XaxisLabel() and YaxisLabel();
// dialogs call the setters, which write the store at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ProfileStore.h"

class CGraphOptions {
public:
    virtual ~CGraphOptions() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;

    static const std::string& Title();
    static const std::string& XaxisLabel();
    static const std::string& YaxisLabel();

    std::string GetTitle() const { return Title(); }
    std::string GetXaxisLabel() const { return XaxisLabel(); }
    std::string GetYaxisLabel() const { return YaxisLabel(); }
    void SetTitle(std::string text);
    void SetXaxisLabel(std::string text);
    void SetYaxisLabel(std::string text);

protected:
    // Reads the three shared titles; the last record constructed wins, and all agree.
    explicit CGraphOptions(IProfileStore& store);

    // A stored flags word as the dialogs and the drawing read it, so that what is shown, drawn
    // and written back agree: only the bits in known, and exactly one series-in bit (columns
    // when its bit is set, rows otherwise; only the columns bit is ever read).
    static uint32_t SeriesFlags(uint32_t flags, uint32_t known, uint32_t rowsBit, uint32_t columnsBit);

private:
    void WriteTitle(std::string_view name, std::string& shared, std::string text);

    IProfileStore* m_pTitleStore;
};
