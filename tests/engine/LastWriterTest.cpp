// Ops handed last first to CLastWriter leave what drawing them in order leaves, pixel for pixel.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Canvas.h"
#include "engine/LastWriter.h"
#include "engine/Markers.h"

namespace {

struct Op {
    bool marker;
    Point a, b;   // a line from a toward b, or a marker at a
    int n;        // the marker's number, or an index into the colours
    Rect bounds;
};

const Color kColours[] = {Color::FromRgb(255, 0, 0), Color::FromRgb(0, 192, 0), Color::FromRgb(0, 0, 255), kGrey};

class LastWriterTest : public ::testing::Test {
protected:
    void SetUp() override { AcquireMarkerStrips(); }
    void TearDown() override { ReleaseMarkerStrips(); }

    // Draws the ops in order on one canvas and backward through a writer on another, both first
    // filled with a pattern that the ops leave showing where they do not reach.
    void ExpectSame(const std::vector<Op>& ops, const Rect& region, const char* what)
    {
        Canvas forward(60, 40), backward(60, 40);
        for (Canvas* dc : {&forward, &backward})
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x)
                    dc->GetBitmap().Set(x, y, Color{uint32_t((x * 7 + y * 13) & 0xFF)});
        for (const Op& op : ops) {
            forward.SelectClipRgn(op.bounds);
            if (op.marker) {
                DrawMarker(forward, op.a.x, op.a.y, op.n, 7);
            } else {
                forward.SelectPen(Pen::Solid(1, kColours[op.n]));
                forward.MoveTo(op.a.x, op.a.y);
                forward.LineTo(op.b.x, op.b.y);
            }
        }
        CLastWriter writer(backward, region);
        ASSERT_TRUE(writer.Usable());
        for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
            if (op->marker)
                writer.Marker(op->a.x, op->a.y, MarkerPixelsOf(op->n, 7), op->bounds);
            else
                writer.Line(op->a, op->b, kColours[op->n], op->bounds);
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(forward.GetBitmap().At(x, y), backward.GetBitmap().At(x, y))
                    << what << ": pixel (" << x << ", " << y << ")";
    }
};

// Short and long lines in every direction, lines from far outside (the wide arithmetic), markers
// among them, each op under its own clip; the region covering the whole canvas or just the clips.
TEST_F(LastWriterTest, BackwardEqualsForward)
{
    std::mt19937 rng(5);
    auto coord = [&](int limit) { return int(rng() % unsigned(limit + 20)) - 10; };
    // The region holds every clip used with it.
    const Rect whole{0, 0, 60, 40}, part{5, 3, 50, 33};
    const Rect clips[] = {part, {20, 10, 21, 30}, {0, 0, 0, 0}};
    for (int round = 0; round < 40; ++round) {
        std::vector<Op> ops;
        const int count = round < 20 ? 30 : 400;   // few ops leave gaps; many fill every tile
        for (int i = 0; i < count; ++i) {
            Op op{};
            op.marker = rng() % 4 == 0;
            op.a = {coord(60), coord(40)};
            op.b = {coord(60), coord(40)};
            if (rng() % 10 == 0)
                op.b = {int(rng() % 2 ? 1 << 27 : -(1 << 27)), int(rng() % (1 << 28)) - (1 << 27)};
            op.n = op.marker ? int(rng() % 16) + 1 : int(rng() % 4);
            op.bounds = round % 2 ? clips[rng() % 3] : whole;
            ops.push_back(op);
        }
        ExpectSame(ops, round % 2 ? part : whole, round % 2 ? "ops under clips" : "ops over the canvas");
    }
}

TEST_F(LastWriterTest, RefusesARegionTooLarge)
{
    Canvas dc(4, 4);
    EXPECT_FALSE(CLastWriter(dc, Rect{0, 0, 1 << 13, (1 << 11) + 1}).Usable());
    EXPECT_FALSE(CLastWriter(dc, Rect{}).Usable());
}

}  // namespace
