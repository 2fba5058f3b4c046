/*
 * Builds every picture from text art at run time: each character of an Art row is looked up in
 * kInks to give one ARGB pixel, so ImageOf turns an N-row picture into an N x N image. The
 * static_asserts prove at compile time that each listed picture has the right shape and only known
 * letters, which is what lets ImageOf use FindInk's result without a null check. ToolbarImage and
 * AppIconImage choose the picture. ToolbarIcon and AppIcon wrap the images in QIcons, with
 * pixel-by-pixel enlargements added by AddEnlarged.
 */
#include "platform/Icons.h"

#include <QPixmap>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {

// One character per pixel. The letters follow the program's 16-colour world; '.' is see-through.
struct Ink {
    // The letter used in the art strings; the letters in kInks are all distinct, so FindInk's
    // first match is the only one.
    char ch;
    // Written as 0xAARRGGBB, as a QRgb holds it; alpha is 0 only for '.', which makes that pixel
    // fully transparent, and 0xFF for every other ink.
    QRgb argb;
};

// Sixteen fixed colours plus '.' for transparency and 'h' for the clipboard board, 18 entries in
// all. Any letter used in an art string needs an entry here, or IsWellFormed rejects that picture
// at compile time.
constexpr std::array<Ink, 18> kInks{{
    {'.', 0x00000000},
    {'K', 0xFF000000},   // black
    {'W', 0xFFFFFFFF},   // white
    {'s', 0xFFC0C0C0},   // light grey
    {'d', 0xFF808080},   // grey
    {'m', 0xFF800000},   // dark red
    {'r', 0xFFFF0000},   // red
    {'o', 0xFF808000},   // dark yellow
    {'y', 0xFFFFFF00},   // yellow
    {'g', 0xFF008000},   // dark green
    {'l', 0xFF00FF00},   // green
    {'t', 0xFF008080},   // dark teal
    {'c', 0xFF00FFFF},   // teal
    {'n', 0xFF000080},   // dark blue
    {'b', 0xFF0000FF},   // blue
    {'p', 0xFF800080},   // dark purple
    {'f', 0xFFFF00FF},   // purple
    {'h', 0xFFB07838},   // clipboard board
}};

// A linear search, constexpr so that IsWellFormed can call it inside static_assert; ImageOf also
// calls it at run time once per pixel. Returns nullptr for a character that has no ink.
constexpr const Ink* FindInk(char ch)
{
    for (const Ink& ink : kInks)
        if (ink.ch == ch)
            return &ink;
    return nullptr;
}

// N rows, each meant to hold N characters; the string_views refer to string literals, which live
// for the whole program.
template <size_t N>
using Art = std::array<std::string_view, N>;

// Every picture is checked at compile time: N rows of N known characters.
template <size_t N>
constexpr bool IsWellFormed(const Art<N>& art)
{
    // The row count is fixed by the array type, so only row widths and letters need checking. A
    // picture given fewer than N rows gets empty string_views for the rest, and their size of 0
    // fails here.
    for (std::string_view row : art) {
        if (row.size() != N)
            return false;
        for (char ch : row)
            if (!FindInk(ch))
                return false;
    }
    return true;
}

// ---- Command-bar images, 16 x 16 ----

constexpr Art<16> kSaveArt{
    "................", ".KKKKKKKKKKKKKK.", ".KnKWWWWWWWWKnK.", ".KnKWddddddWKnK.",
    ".KnKWWWWWWWWKnK.", ".KnKWddddddWKnK.", ".KnKWWWWWWWWKnK.", ".KnKKKKKKKKKKnK.",
    ".KnnnnnnnnnnnnK.", ".KnnnnnnnnnnnnK.", ".KnnKKKKKKKKnnK.", ".KnnKsssnnsKnnK.",
    ".KnnKsssnnsKnnK.", ".KnnKsssnnsKnnK.", ".KKKKKKKKKKKKKK.", "................",
};

// A clipboard holding spreadsheet cells.
constexpr Art<16> kPasteArt{
    "......KKKK......", ".KKKKKsWWsKKKKK.", ".KhhhKssssKhhhK.", ".KhWWKKKKKKWWhK.",
    ".KhddddddddddhK.", ".KhdssdssdssdhK.", ".KhdssdssdssdhK.", ".KhddddddddddhK.",
    ".KhdWWdWWdWWdhK.", ".KhdWWdWWdWWdhK.", ".KhddddddddddhK.", ".KhdWWdWWdWWdhK.",
    ".KhdWWdWWdWWdhK.", ".KhddddddddddhK.", ".KhhhhhhhhhhhhK.", ".KKKKKKKKKKKKKK.",
};

// A clipboard holding a graph.
constexpr Art<16> kSendArt{
    "......KKKK......", ".KKKKKsWWsKKKKK.", ".KhhhKssssKhhhK.", ".KhWWKKKKKKWWhK.",
    ".KhKWWWWWWWWWhK.", ".KhKWWWWWKKKWhK.", ".KhKWWWWWKrKWhK.", ".KhKWWWKKKrKWhK.",
    ".KhKWWWKbKrKWhK.", ".KhKWKKKbKrKWhK.", ".KhKWKyKbKrKWhK.", ".KhKWKyKbKrKWhK.",
    ".KhKKKKKKKKKKhK.", ".KhWWWWWWWWWWhK.", ".KhhhhhhhhhhhhK.", ".KKKKKKKKKKKKKK.",
};

// A small graph and the dotted outline of a larger one.
constexpr Art<16> kSizeArt{
    "KKKKKKKKK.d.d.d.", "KWWWWWWWK......d", "KWWWWWWWK.......", "KWWWWWbWK......d",
    "KWWWbWbWK.......", "KWbWbWbWK......d", "KKKKKKKKK.......", "...............d",
    "d.......b.......", ".........b...b.d", "d.........b..b..", "...........b.b.d",
    "d...........bb..", ".........bbbbb.d", "d...............", ".d.d.d.d.d.d.d.d",
};

// A dialog with check boxes.
constexpr Art<16> kPropertiesArt{
    "KKKKKKKKKKKKKKKK", "KnnnnnnnnnnnnnnK", "KnWWWWWnnnnnnnnK", "KnnnnnnnnnnnnnnK",
    "KKKKKKKKKKKKKKKK", "KssssssssssssssK", "KsKKKKKssssssssK", "KsKWWKKsddddddsK",
    "KsKKWKKssssssssK", "KsKWKWKsddddsssK", "KsKKKKKssssssssK", "KssssssssssssssK",
    "KsKKKKKsddddddsK", "KsKWWWKssssssssK", "KsKKKKKsdddsdssK", "KKKKKKKKKKKKKKKK",
};

// The data table under a magnifying glass.
constexpr Art<16> kBrowseArt{
    "dddddddddddd....", "dssdsssdsssd....", "dssdsssdsssd....", "dddddddddddd....",
    "dssdWWWdWWWd....", "dssdWWWdWWWd....", "dddddddddddd....", "dssdWWWdWKKKK...",
    "dssdWWWdKccccK..", "ddddddddKccccK..", "dssdWWWdKccccK..", "dssdWWWdKccccK..",
    "dddddddddKKKKK..", ".............KK.", "..............KK", "...............K",
};

// Toolbar image 6, the first one after the small layout's six; from here through kAboutArt, the
// pictures appear only on the full command bar.
constexpr Art<16> kColumnArt{
    "................", ".K..............", ".K..............", ".K.....KKKKK....",
    ".K.....KyyyK....", ".K.....KyyyK....", ".K.....KyyyKKKKK", ".K.....KyyyKlllK",
    ".K.KKKKKyyyKlllK", ".K.KbbbKyyyKlllK", ".K.KbbbKyyyKlllK", ".K.KbbbKyyyKlllK",
    ".K.KbbbKyyyKlllK", ".K.KbbbKyyyKlllK", ".KKKKKKKKKKKKKKK", "................",
};

// Image 7: the blue, yellow and green of kColumnArt, laid out as horizontal bars off the left
// axis.
constexpr Art<16> kBarArt{
    ".K..............", ".KKKKKKKKK......", ".KbbbbbbbK......", ".KbbbbbbbK......",
    ".KbbbbbbbK......", ".KKKKKKKKKKKKKK.", ".KyyyyyyyyyyyyK.", ".KyyyyyyyyyyyyK.",
    ".KyyyyyyyyyyyyK.", ".KKKKKKKKKKKKKK.", ".KlllllK........", ".KlllllK........",
    ".KlllllK........", ".KKKKKKK........", ".K..............", ".KKKKKKKKKKKKKKK",
};

// Descriptions on the left, one bar each.
constexpr Art<16> kDescBarArt{
    ".....K..........", ".....KKKKKKKK...", ".ddd.KbbbbbbK...", "dddd.KbbbbbbK...",
    ".....KKKKKKKK...", ".....K..........", ".....KKKKKKKKKKK", "..dd.KrrrrrrrrrK",
    "dddd.KrrrrrrrrrK", ".....KKKKKKKKKKK", ".....K..........", ".....KKKKKK.....",
    ".ddd.KllllK.....", "dddd.KllllK.....", ".....KKKKKK.....", ".....KKKKKKKKKKK",
};

// Image 9; its slices reuse the green, blue and yellow inks of the column and bar pictures.
constexpr Art<16> kPieArt{
    ".....KKKKKK.....", "...KKllKbbbKK...", "..KllllKbbbbbK..", ".KlllllKbbbbbbK.",
    ".KlllllKbbbbbbK.", "KllllllKbbbbbbbK", "KllllllKbbbbbbbK", "KKKKKKKKbbbbbbbK",
    "KyyyyyyKbbbbbbbK", "KyyyyyyKbbbbbbbK", "KyyyyyyKbbbbbbbK", ".KyyyyyKbbbbbbK.",
    ".KyyyyyKbbbbbbK.", "..KyyyyKbbbbbK..", "...KKyyKbbbKK...", ".....KKKKKK.....",
};

// Points with markers, joined in table order.
constexpr Art<16> kScatterArt{
    ".K..............", ".K..............", ".K...........K..", ".K..........KKK.",
    ".K..........bK..", ".K.....K....b...", ".K....KKK..b....", ".K....bKbbKb....",
    ".K....b..KKK....", ".K...b....K.....", ".K..Kb..........", ".K.KKK..........",
    ".K..K...........", ".K..............", ".KKKKKKKKKKKKKKK", ".K..............",
};

// Image 11: a red and a blue line over the same axes as kScatterArt, which is image 10.
constexpr Art<16> kLineArt{
    ".K..............", ".K..............", ".K..............", ".K.........r....",
    ".K........r.rr..", ".K...r....r...r.", ".K..r.r..r......", ".K..r..r.r......",
    ".K.r....r..bb...", ".Kr.......b..bb.", ".K...bb..b......", ".K.bb..bb.......",
    ".Kb.............", ".K..............", ".KKKKKKKKKKKKKKK", ".K..............",
};

// High-low lines with open-close bodies: white when the price rose, black when it fell.
constexpr Art<16> kStockArt{
    "K...............", "K...............", "K......K........", "K......K........",
    "K.....KKK..K....", "K.....KKK..K....", "K..K..KKK.KKK...", "K..K..KKK.KWK...",
    "K.KKK.KKK.KWK...", "K.KWK..K..KWK...", "K.KWK..K..KKK...", "K.KKK......K....",
    "K..K.......K....", "K..K............", "K...............", "KKKKKKKKKKKKKKKK",
};

// Image 13, the last entry in kToolbarArt.
constexpr Art<16> kAboutArt{
    ".....nnnnnn.....", "...nnbbbbbbnn...", "..nbbbbbbbbbbn..", ".nbbbbbWWbbbbbn.",
    ".nbbbbbWWbbbbbn.", "nbbbbbbbbbbbbbbn", "nbbbbbWWWbbbbbbn", "nbbbbbbWWbbbbbbn",
    "nbbbbbbWWbbbbbbn", "nbbbbbbWWbbbbbbn", "nbbbbbbWWbbbbbbn", ".nbbbbbWWbbbbbn.",
    ".nbbbbWWWWbbbbn.", "..nbbbbbbbbbbn..", "...nnbbbbbbnn...", ".....nnnnnn.....",
};

// ---- The program icon: a column graph on a sheet ----

constexpr Art<16> kAppArt16{
    "................", "dddddddddddddddd", "dWWWWWWWWWWWWWWd", "dWKWWWWWWWKKKKWd",
    "dWKWWWWWWWKllKWd", "dWKWWWWWWWKllKWd", "dWKWWWWKKKKllKWd", "dWKWWWWKyyKllKWd",
    "dWKWWWWKyyKllKWd", "dWKWKKKKyyKllKWd", "dWKWKbbKyyKllKWd", "dWKWKbbKyyKllKWd",
    "dWKWKbbKyyKllKWd", "dWKKKKKKKKKKKKWd", "dWWWWWWWWWWWWWWd", "dddddddddddddddd",
};

// Drawn at its own size rather than enlarged from kAppArt16: this picture and kAppArt48 add a
// folded top-right corner in light grey and dotted guide rows with a tick on the axis.
constexpr Art<32> kAppArt32{
    "................................", ".dddddddddddddddddddddddddd.....", ".dWWWWWWWWWWWWWWWWWWWWWWWWdd....",
    ".dWWWWWWWWWWWWWWWWWWWWWWWWdsd...", ".dWWWKWWWWWWWWWWWWWWWWWWWWdssd..", ".dWWWKWWWWWWWWWWWWWWWWWWWWddddd.",
    ".dWWWKWWWWWWWWWWWWWWWWWWWWWWWWd.", ".dWWWKWWWWWWWWWWWWWWKKKKKKKWWWd.", ".dWWWKWWWWWWWWWWWWWWKlllllKWWWd.",
    ".dWWKKWsWsWsWsWsWsWsKlllllKsWWd.", ".dWWWKWWWWWWWWWWWWWWKlllllKWWWd.", ".dWWWKWWWWWWWWWWWWWWKlllllKWWWd.",
    ".dWWWKWWWWWWWWKKKKKKKlllllKWWWd.", ".dWWWKWWWWWWWWKyyyyyKlllllKWWWd.", ".dWWWKWWWWWWWWKyyyyyKlllllKWWWd.",
    ".dWWKKWsWsWsWsKyyyyyKlllllKsWWd.", ".dWWWKWWWWWWWWKyyyyyKlllllKWWWd.", ".dWWWKWWWWWWWWKyyyyyKlllllKWWWd.",
    ".dWWWKWWKKKKKKKyyyyyKlllllKWWWd.", ".dWWWKWWKbbbbbKyyyyyKlllllKWWWd.", ".dWWWKWWKbbbbbKyyyyyKlllllKWWWd.",
    ".dWWKKWsKbbbbbKyyyyyKlllllKsWWd.", ".dWWWKWWKbbbbbKyyyyyKlllllKWWWd.", ".dWWWKWWKbbbbbKyyyyyKlllllKWWWd.",
    ".dWWWKWWKbbbbbKyyyyyKlllllKWWWd.", ".dWWWKWWKbbbbbKyyyyyKlllllKWWWd.", ".dWWWKKKKKKKKKKKKKKKKKKKKKKKWWd.",
    ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.", ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.", ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.",
    ".dddddddddddddddddddddddddddddd.", "................................",
};

// 48 rows of 48 characters, drawn at this size so that its outlines stay one pixel wide.
constexpr Art<48> kAppArt48{
    "................................................", ".dddddddddddddddddddddddddddddddddddddddd.......",
    ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWdd......", ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWdsd.....",
    ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWdssd....", ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWdsssd...",
    ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWdssssd..", ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWddddddd.",
    ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.",
    ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWKKKKKKKKKKWWWWWWd.",
    ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWKllllllllKWWWWWWd.", ".dWWWWWKKWsWsWsWsWsWsWsWsWsWsWKllllllllKsWsWsWd.",
    ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWKllllllllKWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWKllllllllKWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWWWWWWWWWWWWWWWWWWWKllllllllKWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWKKKKKKKKKKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWWWWWWWWWWKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWKKWsWsWsWsWsWsKyyyyyyyyKllllllllKsWsWsWd.",
    ".dWWWWWWKWWWWWWWWWWWWKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWWWWWWWWWWKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWWWWWWWWWWKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWWWWWWWWWWKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWKKKKKKKKKKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWKKWsWKbbbbbbbbKyyyyyyyyKllllllllKsWsWsWd.",
    ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.", ".dWWWWWWKWWWKbbbbbbbbKyyyyyyyyKllllllllKWWWWWWd.",
    ".dWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKWWd.", ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.",
    ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.", ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.",
    ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.", ".dWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWd.",
    ".dddddddddddddddddddddddddddddddddddddddddddddd.", "................................................",
};

// ImageOf relies on these checks for every pixel, so any new picture belongs in one of these three
// lists.
static_assert(IsWellFormed(kSaveArt) && IsWellFormed(kPasteArt) && IsWellFormed(kSendArt) && IsWellFormed(kSizeArt) &&
              IsWellFormed(kPropertiesArt) && IsWellFormed(kBrowseArt));
static_assert(IsWellFormed(kColumnArt) && IsWellFormed(kBarArt) && IsWellFormed(kDescBarArt) && IsWellFormed(kPieArt) &&
              IsWellFormed(kScatterArt) && IsWellFormed(kLineArt) && IsWellFormed(kStockArt) &&
              IsWellFormed(kAboutArt));
static_assert(IsWellFormed(kAppArt16) && IsWellFormed(kAppArt32) && IsWellFormed(kAppArt48));

// In command-bar order.
constexpr std::array<const Art<16>*, kToolbarImageCount> kToolbarArt{
    &kSaveArt, &kPasteArt,   &kSendArt, &kSizeArt,    &kPropertiesArt, &kBrowseArt, &kColumnArt,
    &kBarArt,  &kDescBarArt, &kPieArt,  &kScatterArt, &kLineArt,       &kStockArt,  &kAboutArt,
};

// Builds a fresh ARGB32 image; for the pictures proven by the static_asserts, FindInk never
// returns null here.
template <size_t N>
QImage ImageOf(const Art<N>& art)
{
    // ARGB32, so that the zero alpha of '.' survives. A new QImage's pixels are not cleared, but
    // the loops below write every one of them.
    QImage image(static_cast<int>(N), static_cast<int>(N), QImage::Format_ARGB32);
    for (size_t y = 0; y < N; ++y)
        for (size_t x = 0; x < N; ++x)
            image.setPixel(int(x), int(y), FindInk(art[y][x])->argb);
    return image;
}

// Adds the picture at each whole-number enlargement; Qt then picks the one that fits the
// requested size and device pixel ratio instead of smoothing a small picture up.
void AddEnlarged(QIcon& icon, const QImage& image, std::initializer_list<int> factors)
{
    // Qt::FastTransformation turns each source pixel into a factor x factor block, where smoothing
    // would blur the one-pixel lines. Factor 1 adds the picture itself.
    for (int factor : factors)
        icon.addPixmap(QPixmap::fromImage(image.scaled(image.width() * factor, image.height() * factor,
                                                       Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

}   // namespace

// With small true, the limit of 6 allows only indices 0 to 5, which are the full bar's first six
// pictures. For example, index 6 gives a null image when small is true and kColumnArt when it is
// false.
QImage ToolbarImage(int imageIndex, bool small)
{
    int count = small ? kSmallToolbarImageCount : kToolbarImageCount;
    if (imageIndex < 0 || imageIndex >= count)
        return {};
    return ImageOf(*kToolbarArt[size_t(imageIndex)]);
}

// Only the three drawn sizes are available; any other value, such as 64, gives a null image rather
// than a scaled one.
QImage AppIconImage(int size)
{
    switch (size) {
    case 16: return ImageOf(kAppArt16);
    case 32: return ImageOf(kAppArt32);
    case 48: return ImageOf(kAppArt48);
    default: return {};
    }
}

// A 16-pixel picture yields pixmaps of 16, 32 and 48 pixels. An out-of-range index shows up as a
// null image and gives an empty QIcon.
QIcon ToolbarIcon(int imageIndex, bool small)
{
    QImage image = ToolbarImage(imageIndex, small);
    if (image.isNull())
        return {};
    QIcon icon;
    AddEnlarged(icon, image, {1, 2, 3});
    return icon;
}

// Gives pixmaps of 16, 32, 64, 48 and 96 pixels. The 32 and 48 sizes come from their own pictures,
// not from enlarging the 16-pixel one.
QIcon AppIcon()
{
    QIcon icon;
    AddEnlarged(icon, AppIconImage(16), {1});
    AddEnlarged(icon, AppIconImage(32), {1, 2});
    AddEnlarged(icon, AppIconImage(48), {1, 2});
    return icon;
}
