#pragma once
// Numbers as axis labels and data labels show them, and the power-of-ten scale of an axis.
#include <string>
#include <string_view>

class Canvas;

// 15 significant digits in the C library's general format, no trailing zeros or point,
// at most 20 characters. Zero is always "0", never "-0".
std::string FormatNumber(double value);
// A whole number in decimal digits, as "%lld" writes it, without the C library's formatting.
class DecimalText {
public:
    explicit DecimalText(long long v)
    {
        unsigned long long u = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
        do {
            m_text[--m_nStart] = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (v < 0)
            m_text[--m_nStart] = '-';
    }
    std::string_view View() const { return {m_text + m_nStart, size_t(sizeof m_text - m_nStart)}; }

private:
    char m_text[24];
    int m_nStart = sizeof m_text;
};

// As FormatNumber, then cut (not rounded) to at most decimals digits after the point.
std::string FormatNumberDecimals(double value, int decimals);
// The longest prefix of text that fits width pixels in the canvas's current font; a cut text
// also loses trailing zeros and a trailing point ("1200000" in five digits becomes "12").
std::string FitNumberText(std::string_view text, const Canvas& canvas, int width);
// Pixels reserved beside a value axis for its labels, measured in the axis-title font.
int ValueLabelWidth();

struct ScaleDecision {
    bool scaled = false;
    int exponent = 0;
    double factor = 1.0;   // 10^exponent; labels are divided by it when scaled
};

// The scale of a value axis under the process-wide scaling flags.
ScaleDecision ComputeScaleExponent(double dmin, double dmax, double step);
