// Ops handed last first to CLastWriter leave what drawing them in order leaves, pixel for pixel.
#include "engine/LastWriter.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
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

    // Draws the ops in order on one canvas and backward through a writer over region on another,
    // leaving out what `repeated` (when given) takes for repeats; both canvases are first filled
    // with a pattern that the ops leave showing where they do not reach. Returns how many ops
    // were left out.
    static int ExpectSame(const std::vector<Op>& ops, const Rect& region, const std::string& what,
                          CRepeatedOps* repeated = nullptr)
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
        EXPECT_TRUE(writer.Usable());
        int skipped = 0;
        for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
            if (repeated &&
                (op->marker ? repeated->Marker(op->a, MarkerCell(op->n)) : repeated->Segment(op->a, op->b))) {
                ++skipped;
                continue;
            }
            if (op->marker)
                writer.Marker(op->a.x, op->a.y, MarkerPixelsOf(op->n, 7), op->bounds);
            else
                writer.Line(op->a, op->b, kColours[op->n], op->bounds);
        }
        EXPECT_EQ(forward.GetBitmap().pixels, backward.GetBitmap().pixels) << what;
        return skipped;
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

// Ops among a few points, handed backward with the repeats left out, leave what drawing every
// op in order leaves.
TEST_F(LastWriterTest, RepeatedOpsChangeNothing)
{
    std::mt19937 rng(9);
    const Rect region{0, 0, 60, 40};
    for (int round = 0; round < 20; ++round) {
        std::vector<Point> points;
        for (int k = 0; k < 6; ++k)
            points.push_back({int(rng() % 60), int(rng() % 40)});
        points.push_back({200, 5});   // outside the region: never taken for a repeat
        std::vector<Op> ops;
        for (int i = 0; i < 300; ++i) {
            Op op{};
            op.marker = rng() % 3 == 0;
            op.a = points[rng() % points.size()];
            op.b = points[rng() % points.size()];
            op.n = op.marker ? int(rng() % 3) + 1 : int(rng() % 4);
            op.bounds = region;
            ops.push_back(op);
        }
        CRepeatedOps repeated;
        ASSERT_TRUE(repeated.Index(region, [&](auto take) {
            for (const Point& p : points)
                if (!take(p))
                    return;
        }));
        const int skipped = ExpectSame(ops, region, "round " + std::to_string(round), &repeated);
        EXPECT_GT(skipped, 150);
    }
}

TEST_F(LastWriterTest, RefusesARegionTooLarge)
{
    Canvas dc(4, 4);
    EXPECT_FALSE(CLastWriter(dc, Rect{0, 0, 1 << 13, (1 << 11) + 1}).Usable());
    EXPECT_FALSE(CLastWriter(dc, Rect{}).Usable());
}

}   // namespace
