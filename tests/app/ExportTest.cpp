// The paint pipeline's kept image, the pending clipboard copy and the save command.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "base/TextConvert.h"
#include "image/BitmapFile.h"
#include "image/PackedBitmap.h"
#include "resources/StringTable.h"
#include "support/GoldenImage.h"

namespace {

// Copies the bytes into a vector so that files, clipboard data and expected bytes can be compared
// with EXPECT_EQ.
std::vector<uint8_t> Bytes(const QByteArray& data) { return {data.begin(), data.end()}; }

// Reads a little-endian 32-bit field; for example, bytes 76 00 00 00 in hex give 118.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

// Copies the pixels inside rc into a new bitmap of rc's size. rc must lie within the bitmap.
Bitmap Crop(const Bitmap& bitmap, const Rect& rc)
{
    Bitmap part(rc.Width(), rc.Height());
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            part.Set(x, y, bitmap.At(rc.left + x, rc.top + y));
    return part;
}

class ExportTest : public AppTest {
protected:
    // A column graph of four values, painted.
    void StartWithGraph()
    {
        // The type is stored before Start, so the view comes up on graph type 1 without a type
        // command.
        store.WriteInt("Preferences", "Type", 1);
        Start();
        PasteText("1\t2\n3\t4\n");
        Paint();
        // Every test starts from a freshly drawn, kept image.
        ASSERT_FALSE(View().IsGraphStale());
    }
    // The bitmap file of what the view shows in the graph image, at the desktop's 4 bits.
    std::vector<uint8_t> ExpectedFile()
    {
        // The bytes that both the copy and the save must produce: the screen pixels inside the
        // graph rect, packed to 4 bits per pixel and written as a bitmap file.
        return BitmapFileBytes(PackBitmap(Crop(Screen(), View().GetGraphRect()), 4));
    }
    std::vector<uint8_t> ClipboardBitmap()
    {
        // An empty clipboard gives an empty vector, so a missing copy fails the comparison instead
        // of crashing.
        const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
        return pData != nullptr ? Bytes(pData->data("image/bmp")) : std::vector<uint8_t>();
    }
    static std::vector<uint8_t> FileBytes(const QString& path)
    {
        QFile file(path);
        // An unreadable or missing file also gives an empty vector.
        return file.open(QIODevice::ReadOnly) ? Bytes(file.readAll()) : std::vector<uint8_t>();
    }

    // The temporary folder is removed along with the fixture.
    QTemporaryDir dir;
};

}   // namespace

TEST_F(ExportTest, GraphImageIsCentredAtTheImageSize)
{
    StartWithGraph();
    const int width = View().width(), height = View().height();
    // Centred on a 480 by 180 area. For a view of 800 by 600, the corner is (160, 210) and the
    // image is 479 by 178.
    EXPECT_EQ(View().GetGraphRect(), Rect::FromCorner((width - 480) / 2, (height - 180) / 2, 479, 178));
}

TEST_F(ExportTest, CopyPutsTheCaptureOnTheClipboardAndReusesTheKeptImage)
{
    StartWithGraph();
    const int renders = View().RenderCount();
    for (Qt::Key key : {Qt::Key_N, Qt::Key_C}) {
        // Clearing first means an earlier copy cannot satisfy the check.
        QGuiApplication::clipboard()->clear();
        Key(key, Qt::ControlModifier);
        // The copy is pending until the next paint, which carries it out.
        Paint();
        const std::vector<uint8_t> bitmap = ClipboardBitmap();
        ASSERT_EQ(bitmap, ExpectedFile()) << key;
        EXPECT_EQ(bitmap[0], 'B');
        EXPECT_EQ(bitmap[1], 'M');
        EXPECT_EQ(ReadU32(bitmap, 10), 118u);   // 14 + 40 + 16 colours x 4
        // Offsets 18 and 22 hold the width and height; offset 28 holds the bits per pixel.
        EXPECT_EQ(ReadU32(bitmap, 18), 479u);
        EXPECT_EQ(ReadU32(bitmap, 22), 178u);
        EXPECT_EQ(bitmap[28], 4);
        // A row of 479 pixels at 4 bits needs 240 bytes, already a multiple of 4, so the pixel
        // data is 240 times 178 bytes after the 118-byte header.
        EXPECT_EQ(bitmap.size(), 118u + 240u * 178u);
        // The clipboard also offers the same capture as an image of the same size.
        const QImage image = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
        EXPECT_EQ(image.size(), QSize(479, 178));
    }
    EXPECT_EQ(View().RenderCount(), renders) << "a copy shows the kept image, it does not render";
}

TEST_F(ExportTest, ChangesRenderAgain)
{
    StartWithGraph();
    const struct {
        const char* what;
        std::function<void()> change;
    } kCases[] = {
        {"paste", [this] { PasteText("5\t6"); }},
        {"type", [this] { Key(Qt::Key_C, Qt::AltModifier); }},
        {"resize", [this] { frame->resize(frame->size() + QSize(40, 20)); }},
        // Even a cancelled size dialog hands the size on again.
        {"size", [this] { EXPECT_TRUE(WithDialog([this] { Trigger(kCmdGraphSize); }, PressCancel)); }},
    };
    for (const auto& c : kCases) {
        const int renders = View().RenderCount();
        c.change();
        Paint();
        // Each change costs exactly one render at the next paint.
        EXPECT_EQ(View().RenderCount(), renders + 1) << c.what;
    }
}

// A resize that moves the centred image by whole pattern tiles (6 pixels) shows the kept image
// moved, which is what drawing again gives; any other move draws again.
TEST_F(ExportTest, ResizeByWholePatternTilesMovesTheKeptImage)
{
    StartWithGraph();
    const int renders = View().RenderCount();
    const Rect before = View().GetGraphRect();
    // The centred rect moves by half the growth: 12 by 24 becomes 6 by 12, which is one and two
    // whole tiles.
    frame->resize(frame->size() + QSize(12, 24));
    Paint();
    ASSERT_EQ(View().GetGraphRect(), before.Offsetted(6, 12));
    EXPECT_EQ(View().RenderCount(), renders) << "moved by whole tiles";
    const Bitmap moved = Screen();
    // Switching to another type and back forces a fresh render, so this makes two renders.
    Key(Qt::Key_B, Qt::AltModifier);   // to the bar graph and back draws afresh
    Paint();
    Key(Qt::Key_C, Qt::AltModifier);
    Paint();
    EXPECT_EQ(View().RenderCount(), renders + 2);
    EXPECT_TRUE(Screen() == moved) << "the moved image is the one drawn afresh";

    // Growing the width by 2 moves the rect by 1 pixel, which is not a whole tile, so it draws
    // again.
    frame->resize(frame->size() + QSize(2, 0));
    Paint();
    EXPECT_EQ(View().RenderCount(), renders + 3) << "a move by 1 pixel draws again";
}

TEST_F(ExportTest, WithoutDataNothingIsCopiedOrSaved)
{
    Start();
    // Both commands are called directly through member pointers, with no menu involved.
    for (auto command : {&CTallyplotView::OnSendToClipboard, &CTallyplotView::OnSaveAsBitmap}) {
        platform.messages.clear();
        (View().*command)();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "There is no graph image to copy.");
        EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);
    }
    // With nothing to save, no save dialog is opened.
    EXPECT_TRUE(platform.saveDialogs.empty());
}

TEST_F(ExportTest, SaveNamesTheFileByTheRules)
{
    StartWithGraph();
    const struct {
        const char* typed;
        const char* saved;
    } kCases[] = {
        {"graph", "graph.bmp"},         {"graph.txt", "graph.txt.bmp"},
        {"graph.BMP", "graph.BMP"},   // kept as typed
        {"grey.2bp", "grey.2bp"},     // the other bitmap extension is kept too
        {"a:b?c", "abc.bmp"},           {"q\\u*o\"t<e>s|  ", "quotes.bmp"},
        {"a:b\"c<d>e|f", "abcdef.bmp"},   // the dialog hands the name over as typed
    };
    for (const auto& c : kCases) {
        // The platform's save dialog answers with this path in turn.
        platform.savePaths = {dir.filePath(c.typed).toStdString()};
        Key(Qt::Key_S, Qt::ControlModifier);
        Paint();
        const QString saved = dir.filePath(c.saved);
        EXPECT_EQ(FileBytes(saved), ExpectedFile()) << c.typed;
        // The folder is kept with a trailing slash, and the file name is kept without it.
        EXPECT_EQ(View().GetPreferences().SaveFolder, dir.path().toStdString() + "/");
        EXPECT_EQ(View().GetPreferences().LastFile, c.saved);
        EXPECT_EQ(View().GetPreferences().BMPtype, 4);
    }
    // One save dialog per case; the first carries the title and filter order.
    ASSERT_EQ(platform.saveDialogs.size(), std::size(kCases));
    EXPECT_EQ(platform.saveDialogs[0].title, "Save Tallyplot Image As");
    EXPECT_EQ(platform.saveDialogs[0].filter, "Bitmap Image (*.bmp);;PNG Image (*.png)");   // bitmap first
    // The next dialog opens where the last save went, on its name.
    EXPECT_EQ(platform.saveDialogs[1].initialPath, dir.filePath("graph.bmp").toStdString());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ExportTest, PngHoldsExactlyTheCapturedPixels)
{
    StartWithGraph();
    // The pixels that every PNG must hold exactly.
    const Bitmap expected = Crop(Screen(), View().GetGraphRect());
    const struct {
        const char* typed;
        const char* filter;   // selected in the dialog
        const char* saved;
    } kCases[] = {
        {"chart", "PNG Image (*.png)", "chart.png"},          // the filter supplies the extension
        {"typed.PNG", "Bitmap Image (*.bmp)", "typed.PNG"},   // a typed .png wins over the filter
        {"kept.bmp", "PNG Image (*.png)", "kept.bmp"},        // and a typed .bmp too
    };
    for (const auto& c : kCases) {
        platform.savePaths = {dir.filePath(c.typed).toStdString()};
        // The filter reported as selected in the dialog; it decides the extension only when none
        // was typed.
        platform.saveFilters = {c.filter};
        Trigger(kCmdSaveAsBitmap);
        Paint();
        const QString saved = dir.filePath(c.saved);
        // A .bmp result is checked byte for byte and has no PNG to read.
        if (QString(c.saved).endsWith(".bmp")) {
            EXPECT_EQ(FileBytes(saved), ExpectedFile()) << c.typed;
            continue;
        }
        // ReadTestPng gives nothing if the file is missing or cannot be read.
        std::optional<Bitmap> png = ReadTestPng(saved.toStdString());
        ASSERT_TRUE(png) << c.typed;
        EXPECT_TRUE(*png == expected) << c.typed;
        EXPECT_EQ(View().GetPreferences().LastFile, c.saved);
    }
    // A display too deep for a bitmap of its own still saves PNG.
    platform.displayBits = 12;
    // Painting again captures at the new depth before the save.
    Paint();
    platform.savePaths = {dir.filePath("deep.png").toStdString()};
    Trigger(kCmdSaveAsBitmap);
    Paint();
    EXPECT_TRUE(ReadTestPng(dir.filePath("deep.png").toStdString()));
    EXPECT_TRUE(platform.messages.empty());
}

// Replacing a file is asked about once the name is final, with its extension added or typed;
// No shows the dialog again and leaves the file as it was.
TEST_F(ExportTest, ReplacingAFileIsAskedAboutWhateverTheTypedExtension)
{
    StartWithGraph();
    const QString existing = dir.filePath("graph.bmp");
    const std::string question = "graph.bmp already exists.\nDo you want to replace it?";
    // Both typed forms end up as graph.bmp, so both must ask the question.
    for (const char* typed : {"graph", "graph.bmp"}) {
        SCOPED_TRACE(typed);
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();

        // No: the dialog again, cancelled there; nothing written.
        platform.messages.clear();
        platform.saveDialogs.clear();
        platform.savePaths = {dir.filePath(typed).toStdString()};
        // The answer queued for the replace question.
        platform.answers = {kIdNo};
        Trigger(kCmdSaveAsBitmap);
        Paint();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, question);
        EXPECT_EQ(platform.messages[0].caption, "Save Tallyplot Image As");
        EXPECT_EQ(platform.messages[0].buttons, kMbYesNo);
        // No reopens the dialog, and that second dialog gets no path, so it is cancelled.
        EXPECT_EQ(platform.saveDialogs.size(), 2u);
        // The old content is untouched.
        EXPECT_EQ(FileBytes(existing), Bytes("old"));

        // Yes: replaced.
        platform.messages.clear();
        platform.savePaths = {dir.filePath(typed).toStdString()};
        platform.answers = {kIdYes};
        Trigger(kCmdSaveAsBitmap);
        Paint();
        // Yes still asks exactly once before writing.
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(FileBytes(existing), ExpectedFile());
    }
}

TEST_F(ExportTest, DialogOpensInTheUsersFoldersForTheHandheldDefault)
{
    StartWithGraph();
    // A handheld-style folder and a folder that does not exist both open in a folder that does
    // exist.
    for (const char* folder : {"\\My Documents", "/no/such/folder/"}) {
        View().GetPreferences().SaveFolder = folder;
        platform.saveDialogs.clear();
        Trigger(kCmdSaveAsBitmap);
        ASSERT_EQ(platform.saveDialogs.size(), 1u);
        const QFileInfo initial(QString::fromStdString(platform.saveDialogs[0].initialPath));
        EXPECT_EQ(initial.fileName(), "GraphImage");
        EXPECT_TRUE(initial.dir().exists()) << platform.saveDialogs[0].initialPath;
    }
}

TEST_F(ExportTest, OverlongPathAsksToReenter)
{
    StartWithGraph();
    const std::string longName = std::string(300, 'n');
    const std::string longPath = dir.filePath(QString::fromStdString(longName)).toStdString();
    // The message counts UTF-16 units of the whole path with ".bmp" added.
    const size_t length = Utf8ToUtf16(longPath + ".bmp").size();
    const std::string question = "The bitmap path/filename may not exceed 255 characters.\n" + std::to_string(length) +
                                 " characters have been supplied.\nWould you like to re-enter the bitmap filename?";

    // No: nothing is saved, but the name's parts are already taken.
    platform.savePaths = {longPath};
    platform.answers = {kIdNo};
    Trigger(kCmdSaveAsBitmap);
    Paint();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, question);
    EXPECT_EQ(platform.messages[0].caption, "Tallyplot error:");
    EXPECT_EQ(platform.messages[0].buttons, kMbYesNoCancel);
    // The name was taken before the length was checked, so it stays even though No was answered.
    EXPECT_EQ(View().GetPreferences().LastFile, longName + ".bmp");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // Yes: the dialog again, and a short name saves.
    platform.messages.clear();
    // Yes reopens the dialog, which then gets the short path.
    platform.savePaths = {longPath, dir.filePath("short").toStdString()};
    platform.answers = {kIdYes};
    Trigger(kCmdSaveAsBitmap);
    Paint();
    // One dialog from the No run and two from the Yes run.
    EXPECT_EQ(platform.saveDialogs.size(), 3u);
    EXPECT_EQ(FileBytes(dir.filePath("short.bmp")), ExpectedFile());
}

TEST_F(ExportTest, FailedSaveIsReportedWithThePathAndTheReason)
{
    StartWithGraph();
    // A plain file named "plain" means "plain/graph.bmp" cannot be created.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::string path = dir.filePath("plain/graph.bmp").toStdString();
    platform.savePaths = {path};
    Trigger(kCmdSaveAsBitmap);
    Paint();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.starts_with("Unable to save bitmap image to specified file.\n" + path + "\n"))
        << platform.messages[0].text;
    // The message must be longer than the heading and the path, so some reason follows them.
    EXPECT_GT(platform.messages[0].text.size(), 48 + path.size() + 1) << "the system's reason follows";
    EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);
}

TEST_F(ExportTest, TypeWithoutAGraphShowsTheMessageAndExportsNothing)
{
    StartWithGraph();
    // Type 9 is taken as handled, but it is not one of the graph types checked below.
    EXPECT_EQ(frame->OnInstanceMessage({kMsgSetGraphType, 9}), 1);
    for (int command : {kCmdColumn, kCmdBar, kCmdDescBar, kCmdPie, kCmdScatter, kCmdLine, kCmdStock})
        EXPECT_FALSE(Action(command).isChecked()) << command;
    QGuiApplication::clipboard()->clear();
    Trigger(kCmdSendToClipboard);
    Paint();
    // Two paints give the pending copy every chance to run.
    Paint();
    // The last graph is neither shown again nor copied as if it were this type's.
    EXPECT_TRUE(View().IsGraphStale());
    EXPECT_TRUE(ClipboardBitmap().empty());
    const Bitmap screen = Screen();
    // Something is drawn in the graph area; it is not left blank.
    EXPECT_NE(Crop(screen, View().GetGraphRect()), Bitmap(479, 178, kWhite)) << "text 1008 is drawn";

    // Back on a real type, the pending copy is carried out.
    Key(Qt::Key_C, Qt::AltModifier);
    Paint();
    EXPECT_EQ(ClipboardBitmap(), ExpectedFile());
}
