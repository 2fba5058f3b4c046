#pragma once
// The cell styles of a workbook, kept only as far as they tell a date from a number: an .xlsx
// stores a date as its serial day number with a date format, which should read as a date (a
// name), not as some 45,000.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <orcus/spreadsheet/import_interface.hpp>

// Whether an .xlsx number format shows a date or time: the built-in ones 14 to 22 and 45 to 47,
// or a code with day, year, hour or second letters outside quoted text and [...] parts.
bool IsDateFormat(size_t id, std::string_view code);

// A serial day number of a workbook whose day 0 is origin (1899-12-30 for the 1900 system,
// where the spreadsheet counts a 29 February 1900 that never was), as the date text the
// table reads as a name: "2024-01-15", with " 13:45:00" when it has a time of day.
std::string SerialDateText(double serial, int originYear, int originMonth, int originDay);

class CCellStyles : public orcus::spreadsheet::iface::import_styles {
public:
    bool IsDateXf(size_t xf) const { return xf < m_dateXfs.size() && m_dateXfs[xf]; }

    void set_number_format_identifier(size_t id) override { m_nFormatId = id; }
    void set_number_format_code(std::string_view s) override { m_strFormatCode = s; }
    size_t commit_number_format() override
    {
        m_formats[m_nFormatId] = m_strFormatCode;
        m_strFormatCode.clear();
        return m_nFormatId;
    }
    void set_xf_number_format(size_t index) override { m_nXfFormat = index; }
    size_t commit_cell_xf() override
    {
        const auto code = m_formats.find(m_nXfFormat);
        m_dateXfs.push_back(IsDateFormat(m_nXfFormat, code == m_formats.end() ? std::string() : code->second));
        m_nXfFormat = 0;
        return m_dateXfs.size() - 1;
    }

    // What else a style holds does not matter here.
    using color = orcus::spreadsheet::color_elem_t;
    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(orcus::spreadsheet::underline_t) override {}
    void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
    void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
    void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
    void set_font_underline_color(color, color, color, color) override {}
    void set_font_color(color, color, color, color) override {}
    void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t) override {}
    void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
    void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
    void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
    size_t commit_font() override { return m_nFonts++; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t) override {}
    void set_fill_fg_color(color, color, color, color) override {}
    void set_fill_bg_color(color, color, color, color) override {}
    size_t commit_fill() override { return m_nFills++; }
    void set_border_count(size_t) override {}
    void set_border_style(orcus::spreadsheet::border_direction_t, orcus::spreadsheet::border_style_t) override {}
    void set_border_color(orcus::spreadsheet::border_direction_t, color, color, color, color) override {}
    void set_border_width(orcus::spreadsheet::border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return m_nBorders++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return m_nProtections++; }
    void set_number_format_count(size_t) override {}
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t) override {}
    void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
    size_t commit_cell_style_xf() override
    {
        m_nXfFormat = 0;
        return m_nStyleXfs++;
    }
    size_t commit_dxf() override
    {
        m_nXfFormat = 0;
        return m_nDxfs++;
    }
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return m_nCellStyles++; }

private:
    std::map<size_t, std::string> m_formats;   // custom number formats by id
    std::vector<bool> m_dateXfs;               // by cell format index
    size_t m_nFormatId = 0;
    std::string m_strFormatCode;
    size_t m_nXfFormat = 0;
    size_t m_nFonts = 0, m_nFills = 0, m_nBorders = 0, m_nProtections = 0, m_nStyleXfs = 0, m_nDxfs = 0,
           m_nCellStyles = 0;
};
