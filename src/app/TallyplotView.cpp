#include "app/TallyplotView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "app/SaveName.h"
#include "app/TableLoader.h"
#include "app/TallyplotApp.h"
#include "base/TextConvert.h"
#include "data/TableFile.h"
#include "data/WorkbookFile.h"
#include "dialogs/BackgroundColorDlg.h"
#include "dialogs/ColorUseDlg.h"
#include "dialogs/ContactDlg.h"
#include "dialogs/DataBrowserDlg.h"
#include "dialogs/EditProperties.h"
#include "dialogs/GeneralPrefsDlg.h"
#include "dialogs/GraphSizeDlg.h"
#include "dialogs/GraphTypeDlg.h"
#include "dialogs/PointInfoDlg.h"
#include "dialogs/ScalingPrefsDlg.h"
#include "dialogs/SheetChooserDlg.h"
#include "dialogs/ShortcutsDlg.h"
#include "engine/GraphPainter.h"
#include "engine/Palette.h"
#include "engine/RenderFrame.h"
#include "engine/SettingsMirrors.h"
#include "engine/Splash.h"
#include "graphs/Graph.h"
#include "graphs/GraphImage.h"
#include "graphs/ScatterGraph.h"
#include "image/BitmapFile.h"
#include "image/PackedBitmap.h"
#include "image/PngFile.h"
#include "platform/BitmapImage.h"
#include "platform/DataFolders.h"
#include "platform/Icons.h"
#include "platform/Platform.h"
#include "platform/QtClipboardSource.h"
#include "resources/StringTable.h"
#include "settings/GraphOptions.h"

int CTallyplotView::s_nDisplayColors = -1;

namespace {

constexpr const char* kAppCaption = "Tallyplot";
constexpr const char* kExportCaption = "Tallyplot Error";
constexpr const char* kSaveTitle = "Save Tallyplot Image As";
constexpr const char* kOpenTitle = "Open Table";
constexpr const char* kTableFilter =
    "Tables (*.csv *.tsv *.txt *.ods *.xlsx *.xlsm *.fods *.xls *.gnumeric);;All Files (*)";
constexpr const char* kUnreadableTable = "Unable to read the table file %s\nReason: %s";
// Inputs from this size on are read and imported on a worker; smaller ones take a few
// milliseconds at most.
constexpr size_t kBackgroundLoadBytes = size_t(1) << 20;
// The save dialog's own question, asked by the view once the name is final.
constexpr const char* kReplaceQuestion = "%s already exists.\nDo you want to replace it?";
constexpr const char* kWelcomeCaption = "Quorvane Tallyplot v1.51";
// The sample tables are where this program really finds them (%s).
constexpr const char* kWelcomeText =
    "Welcome to Tallyplot Version 1.51!\n\nTo help familiarize yourself with the operation of Tallyplot, be "
    "sure to visit the online help and load the sample spreadsheet data files included in the folder %s.";
constexpr int kMaxPathLength = 255;
constexpr int kMaxErrorMessage = 255;

// The sections of the dialogs' error reports.
enum : int {
    kTextSectionPreferences = 5001,
    kTextSectionScaling = 5002,
    kTextSectionSize = 5003,
    kTextSectionColorOrder = 5011,
};

// The palette's size at a palette depth (1 to 8 bits a pixel); -1 for a deeper display, which
// has no palette.
int PaletteSizeOfDepth(int bitsPerPixel) { return bitsPerPixel >= 1 && bitsPerPixel <= 8 ? 1 << bitsPerPixel : -1; }

// Deep-colour displays report -1 colours; they are colour displays all the same.
bool IsColorDisplay(int colorCount) { return colorCount > 4 || colorCount < 0; }

}   // namespace

CTallyplotView::CTallyplotView(IProfileStore& store, QWidget* parent) : QWidget(parent), m_engine(store), m_prefs(store)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
    m_pPointInfo = new CPointInfoDlg(this);
    m_pShortcuts = new CShortcutsDlg(this);
    m_pLoader = new CTableLoader(this);
    m_pFollower = new CFileFollower(this);
    connect(m_pFollower, &CFileFollower::Changed, this, &CTallyplotView::ReloadFollowedFile);
    m_pPointInfo->SetPointMapper([this](QPoint p) { return WidgetPointOf({p.x(), p.y()}); });
    m_table.SetNumberRule(m_prefs.NumberReading());
    m_engine.SetLabelRule(m_prefs.LabelReading());
}

CTallyplotView::~CTallyplotView() = default;

void CTallyplotView::SaveSettings()
{
    m_prefs.Save();
    for (int type = kGraphColumn; type <= kGraphStock; ++type)
        if (CGraph* pGraph = m_engine.Lookup(type))
            pGraph->Options().Save();
}

void CTallyplotView::OnInitialUpdate()
{
    window()->setWindowIcon(AppIcon());
    SetTitleFile({});
    m_engine.BroadcastData(&m_table);
    m_engine.BroadcastImageSize(m_prefs.Width, m_prefs.Height);
    m_prefs.ApplyToMirrors();
    m_nGraphType = m_prefs.Type;
    SetGraphType(m_nGraphType);
    if (CTallyplotApp* pApp = TheApp())
        pApp->AddTrayIcon(this);
    if (m_prefs.Version != Preferences::kCurrentVersion)
        ThePlatform().MessageBox(this,
                                 FillText(kWelcomeText, {QDir::toNativeSeparators(ExamplesFolder()).toStdString()}),
                                 kWelcomeCaption, kMbOk, kMbIconNone);
}

void CTallyplotView::SetGraphType(int type)
{
    m_nGraphType = type;
    if (type != kGraphScatter)
        m_pPointInfo->ClosePopup();
    emit GraphTypeChanged(type);
    Repaint();
    m_prefs.Type = type;
}

void CTallyplotView::Repaint()
{
    m_bGraphStale = true;
    update();
}

// --- Paint -------------------------------------------------------------------------------

void CTallyplotView::paintEvent(QPaintEvent*)
{
    PaintScreen();
    const double ratio = devicePixelRatioF();
    const CanvasFit fit = CurrentFit(ratio);
    QImage image = BitmapImageView(m_screen.GetBitmap());
    if (fit.multiple > 1)
        image = image.scaled(image.size() * fit.multiple, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // One image pixel to one device pixel: the painter's own scaling is undone by the ratio.
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The margin of less than one block round the canvas takes the colour of its edge.
    const Color edge = m_table.IsValid() ? m_prefs.ScreenBkg : kWhite;
    painter.fillRect(rect(), QColor(edge.R(), edge.G(), edge.B()));
    painter.drawImage(QPointF(fit.offsetX / ratio, fit.offsetY / ratio), image);
}

int CTallyplotView::PixelMultiple(double ratio) { return ratio < 1.5 ? 1 : int(std::floor(ratio + 0.5)); }

CTallyplotView::CanvasFit CTallyplotView::FitCanvas(int deviceWidth, int deviceHeight, double ratio)
{
    CanvasFit fit;
    fit.multiple = PixelMultiple(ratio);
    fit.width = std::max(1, deviceWidth / fit.multiple);
    fit.height = std::max(1, deviceHeight / fit.multiple);
    fit.offsetX = std::max(0, deviceWidth - fit.width * fit.multiple) / 2;
    fit.offsetY = std::max(0, deviceHeight - fit.height * fit.multiple) / 2;
    return fit;
}

CTallyplotView::CanvasFit CTallyplotView::CurrentFit(double ratio) const
{
    return FitCanvas(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)), ratio);
}

Point CTallyplotView::CanvasPointAt(QPointF pos) const { return CanvasPointAt(pos, devicePixelRatioF()); }

Point CTallyplotView::CanvasPointAt(QPointF pos, double ratio) const
{
    const CanvasFit fit = CurrentFit(ratio);
    // Floored in canvas pixels: every device pixel of a block is that block's canvas pixel.
    const auto canvas = [&](double logical, int offset) {
        // The small nudge keeps a position that stands for a whole device pixel (2 / 1.5 * 1.5)
        // on that pixel.
        const int device = int(std::floor(logical * ratio + 1e-6));
        return int(std::floor(double(device - offset) / fit.multiple));
    };
    return {canvas(pos.x(), fit.offsetX), canvas(pos.y(), fit.offsetY)};
}

QPoint CTallyplotView::WidgetPointOf(Point canvasPoint) const
{
    return WidgetPointOf(canvasPoint, devicePixelRatioF());
}

QPoint CTallyplotView::WidgetPointOf(Point canvasPoint, double ratio) const
{
    const CanvasFit fit = CurrentFit(ratio);
    const auto widget = [&](int canvas, int offset) {
        return int(std::ceil((canvas * fit.multiple + offset) / ratio));
    };
    return {widget(canvasPoint.x, fit.offsetX), widget(canvasPoint.y, fit.offsetY)};
}

void CTallyplotView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(CanvasPointAt(event->position()));
    QWidget::mousePressEvent(event);
}

void CTallyplotView::keyPressEvent(QKeyEvent* event)
{
    // The popup keeps no keyboard focus of its own; Escape over the view closes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_pPointInfo->IsCreated()) {
        m_pPointInfo->ClosePopup();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CTallyplotView::OnLButtonDown(Point point)
{
    if (m_nGraphType != kGraphScatter || !m_table.IsValid())
        return;
    m_pPointInfo->EnsurePopup();
    m_pPointInfo->PositionPopup(point.x, point.y);
    const auto* pScatter = static_cast<const CScatterGraph*>(m_engine.Lookup(kGraphScatter));
    double x = 0, y = 0;
    // A point within a marker's reach of the click names its series.
    constexpr int kNameReach = 6;
    // Measured where the painter drew: the kept image may have moved since.
    const Point drawn{point.x - (m_rcGraph.left - m_rcRendered.left), point.y - (m_rcGraph.top - m_rcRendered.top)};
    if (pScatter != nullptr && pScatter->PixelToData(drawn, x, y))
        m_pPointInfo->ShowValues(x, y, pScatter->NearestSeriesName(drawn, kNameReach));
}

void CTallyplotView::PaintScreen()
{
    const CanvasFit fit = CurrentFit(devicePixelRatioF());
    const int width = fit.width, height = fit.height;
    if (m_screen.Width() != width || m_screen.Height() != height)
        m_screen = Canvas(width, height);
    m_rcTarget = Rect{0, 0, width, height};
    s_nDisplayColors = PaletteSizeOfDepth(ThePlatform().DisplayBitsPerPixel());

    if (!m_table.IsValid()) {
        PaintSplash();
        return;
    }
    if (!m_bGraphStale && !MoveCachedImage())
        m_bGraphStale = true;
    if (m_bGraphStale) {
        const std::optional<Rect> rcImage =
            RenderGraph(m_engine, m_nGraphType, m_screen, m_rcTarget, m_prefs.ScreenBkg);
        // Without a graph it stays stale: a later paint must not show (or export) the image of another type.
        if (!rcImage)
            return;
        m_bGraphStale = false;
        ++m_nRenderCount;
        m_rcGraph = *rcImage;
        m_rcRendered = m_rcGraph;
        m_cache.emplace(CaptureRect(m_screen, m_rcGraph));
        m_rcCached = m_rcGraph;
        m_rcCachedTarget = m_rcTarget;
        const CGraph* graph = m_engine.Lookup(m_nGraphType);
        m_bCacheMovable =
            graph != nullptr && graph->Painter().DrewGraph() && m_rcTarget.Intersected(m_rcGraph) == m_rcGraph;
        ExportPending(m_rcGraph);
    } else {
        m_screen.FillSolidRect(m_rcTarget, m_prefs.ScreenBkg);
        if (m_cache)
            m_screen.BitBlt({m_rcCached.left, m_rcCached.top}, *m_cache, {0, 0, m_cache->Width(), m_cache->Height()});
        ExportPending(m_rcCached);
    }
}

// The graph is centred, so a resize moves it. Drawn again it would be the same image moved,
// except where the fill patterns, whose tiles are anchored to the canvas origin, fall on other
// pixels; so the kept image serves when it moves by whole tiles, the graph drew nothing outside
// it (the messages of too small a table span the target) and it shows whole before and after.
bool CTallyplotView::MoveCachedImage()
{
    constexpr int kPatternTile = 6;
    if (m_rcTarget == m_rcCachedTarget)
        return true;
    const CGraph* graph = m_engine.Lookup(m_nGraphType);
    if (!m_cache || !m_bCacheMovable || graph == nullptr)
        return false;
    const Rect rc =
        ImageRectInTarget(m_rcTarget.Width(), m_rcTarget.Height(), graph->ImageWidth(), graph->ImageHeight());
    const int dx = rc.left - m_rcCached.left, dy = rc.top - m_rcCached.top;
    if (dx % kPatternTile != 0 || dy % kPatternTile != 0 || rc.Width() != m_rcCached.Width() ||
        rc.Height() != m_rcCached.Height() || !(m_rcTarget.Intersected(rc) == rc))
        return false;
    m_rcCached = rc;
    m_rcGraph = rc;
    m_rcCachedTarget = m_rcTarget;
    return true;
}

void CTallyplotView::PaintSplash()
{
    m_screen.FillSolidRect(m_rcTarget, kWhite);
    static const Canvas splash(SplashBitmap());
    const int x = (m_rcTarget.Width() - splash.Width()) / 2;
    const int y = (m_rcTarget.Height() - splash.Height()) / 2;
    m_screen.BitBlt({x, y}, splash, {0, 0, splash.Width(), splash.Height()});
}

void CTallyplotView::ExportPending(const Rect& rcImage)
{
    if (m_bCopyPending) {
        m_bCopyPending = false;
        ExportImage(rcImage, ExportMode::Copy);
    }
    if (m_bSavePending) {
        m_bSavePending = false;
        ExportImage(rcImage, ExportMode::Save);
    }
}

void CTallyplotView::ExportImage(const Rect& rcImage, ExportMode mode)
{
    const int bitsPerPixel = BitmapBitsForDisplay(ThePlatform().DisplayBitsPerPixel());
    const bool png = mode == ExportMode::Save && m_bSavePng;
    if ((bitsPerPixel == 0 && !png) || rcImage.IsEmpty())
        return;
    Canvas capture(rcImage.Width(), rcImage.Height());
    capture.BitBlt({0, 0}, m_screen, rcImage);
    std::string reason;
    if (png) {
        // The captured pixels themselves: PNG needs no reduction to the display's depth.
        if (!WritePngFile(m_strImageFile, capture.GetBitmap(), &reason))
            PostMessageBox(FillText(LoadText(kTextSaveFailed), {m_strImageFile + "\n" + reason}), kExportCaption);
        return;
    }
    const std::vector<uint8_t> packed = PackBitmap(capture.GetBitmap(), bitsPerPixel);
    if (packed.empty()) {
        PostMessageBox("Failed to create image.", kExportCaption);
        return;
    }

    if (mode == ExportMode::Copy) {
        const std::vector<uint8_t> file = BitmapFileBytes(packed);
        const QImage image = QImage::fromData(file.data(), int(file.size()), "BMP");
        if (!ThePlatform().SetClipboardImage(file, image))
            PostMessageBox("Unable to access clipboard", kExportCaption);
        return;
    }
    if (WriteBitmapFile(m_strImageFile, packed, &reason) == 0)
        PostMessageBox(FillText(LoadText(kTextSaveFailed), {m_strImageFile + "\n" + reason}), kExportCaption);
}

void CTallyplotView::PostMessageBox(std::string text, std::string caption)
{
    QTimer::singleShot(0, this, [this, text = std::move(text), caption = std::move(caption)] {
        ThePlatform().MessageBox(this, text, caption, kMbOk, kMbIconExclamation);
    });
}

// --- Commands ----------------------------------------------------------------------------

void CTallyplotView::OnSendToClipboard()
{
    if (!m_table.IsValid()) {
        ThePlatform().MessageBox(this, LoadText(kTextNoImage), kAppCaption, kMbOk, kMbIconExclamation);
        return;
    }
    m_bCopyPending = true;
    update();
}

void CTallyplotView::OnSaveAsBitmap()
{
    if (!m_table.IsValid()) {
        ThePlatform().MessageBox(this, LoadText(kTextNoImage), kAppCaption, kMbOk, kMbIconExclamation);
        return;
    }
    const bool color = IsColorDisplay(s_nDisplayColors);
    const std::string filter = SaveFilters(color);
    for (;;) {
        const QString initial =
            QDir(InitialSaveFolder(m_prefs.SaveFolder)).filePath(QString::fromStdString(m_prefs.LastFile));
        std::string selectedFilter;
        std::optional<std::string> chosen =
            ThePlatform().GetSaveFileName(this, kSaveTitle, initial.toStdString(), filter, &selectedFilter);
        if (!chosen)
            return;
        const SaveName name = MakeSaveName(*chosen, selectedFilter, color);
        m_bSavePng = name.png;
        m_strImageFile = name.path;
        m_prefs.SaveFolder = name.folder;
        m_prefs.LastFile = name.file;
        m_prefs.BMPtype = 4;
        const size_t length = Utf8ToUtf16(name.path).size();
        if (length > kMaxPathLength) {
            const int answer =
                ThePlatform().MessageBox(this, FillText(LoadText(kTextPathTooLong), {std::to_string(length)}),
                                         LoadText(kTextErrorCaption), kMbYesNoCancel, kMbIconExclamation);
            if (answer == kIdYes)
                continue;
            return;
        }
        // Asked here, of the final name: the dialog saw the name before the rules and the
        // extension made it. No shows the dialog again, as the dialog's own question would.
        if (QFileInfo::exists(QString::fromStdString(name.path))) {
            const int answer = ThePlatform().MessageBox(this, FillText(kReplaceQuestion, {m_prefs.LastFile}),
                                                        kSaveTitle, kMbYesNo, kMbIconExclamation);
            if (answer != kIdYes)
                continue;
        }
        break;
    }
    m_bSavePending = true;
    update();
}

bool CTallyplotView::CanPaste() { return m_table.CheckClipboard(ThePlatform().Clipboard(), true) == kPasteOk; }

void CTallyplotView::OnPaste()
{
    if (!ConfirmOverwrite())
        return;
    std::u16string text;
    const PasteResult result = CDataTable::ReadClipboard(ThePlatform().Clipboard(), text);
    if (result != kPasteOk) {
        ReportPasteError(result);
        return;
    }
    ImportTable(std::move(text), {}, false);
}

void CTallyplotView::OnOpenTable()
{
    QString folder = m_strTableFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QFileInfo(ExamplesFolder()).isDir() ? ExamplesFolder() : InitialSaveFolder({});
    const std::optional<std::string> path =
        ThePlatform().GetOpenFileName(this, kOpenTitle, folder.toStdString(), kTableFilter);
    if (path)
        OpenTableFile(QString::fromStdString(*path));
}

void CTallyplotView::OpenTableFile(const QString& path)
{
    m_bReloading = false;
    LoadTableFile(path, {}, [this, path](TableLoadOutcome outcome) { OnTableLoaded(std::move(outcome), path, true); });
}

void CTallyplotView::LoadTableFile(const QString& path, const WorkbookSelection& selection, CTableLoader::Done done)
{
    const std::string file = path.toStdString();
    CTableLoader::Job job = [file, selection, rule = m_table.GetNumberRule()](const std::atomic<bool>& cancel) {
        TableLoadOutcome outcome;
        auto table = std::make_unique<CDataTable>();
        table->SetNumberRule(rule);
        // A text table by its extension, or a workbook's selected cells (at first its first sheet).
        TableFileLoad load = ::LoadTableFile(file, std::nullopt, selection, *table, &cancel);
        outcome.read = load.read;
        outcome.reason = load.reason;
        outcome.paste = load.paste;
        outcome.sheetNames = std::move(load.sheetNames);
        outcome.selection = selection;
        if (load.read == InputRead::Ok)
            outcome.table = std::move(table);
        return outcome;
    };
    const QFileInfo info(path);
    // Small files are read at once: no thread, and the table is there when this returns.
    if (!info.isFile() || size_t(info.size()) < kBackgroundLoadBytes)
        LoadNow(job, done);
    else
        m_pLoader->Start(std::move(job), QString("Reading %1\u2026").arg(info.fileName()), std::move(done));
}

void CTallyplotView::OnFollowFile() { SetFollowing(!IsFollowing()); }

void CTallyplotView::SetFollowing(bool follow)
{
    if (follow == IsFollowing() || (follow && !CanFollow()))
        return;
    if (!follow) {
        m_pFollower->Stop();
        if (m_bReloading)
            m_pLoader->Cancel();
        m_bReloading = false;
        m_strFollowProblem.clear();
        SetTitleFile(QFileInfo(m_strShownFile).fileName());
    } else {
        m_pFollower->Follow(m_strShownFile);
        ReloadFollowedFile();   // it may have changed while it was not followed
    }
    emit CommandStateChanged();
}

void CTallyplotView::ReloadFollowedFile()
{
    if (!IsFollowing())
        return;
    // A dialog may hold on to the table, and a load the user asked for must not be dropped:
    // the new version is read once they are done.
    if (QApplication::activeModalWidget() != nullptr || (m_pLoader->IsBusy() && !m_bReloading)) {
        if (!m_bReloadQueued) {
            m_bReloadQueued = true;
            QTimer::singleShot(CFileFollower::kQuietMs, this, [this] {
                m_bReloadQueued = false;
                ReloadFollowedFile();
            });
        }
        return;
    }
    m_bReloading = true;
    LoadTableFile(m_pFollower->Path(), m_shownCells,
                  [this](TableLoadOutcome outcome) { OnFollowedFileLoaded(std::move(outcome)); });
}

void CTallyplotView::OnFollowedFileLoaded(TableLoadOutcome outcome)
{
    m_bReloading = false;
    if (!IsFollowing() || outcome.paste == kPasteCancelled)
        return;
    if (outcome.read != InputRead::Ok || outcome.paste != kPasteOk) {
        // The last good table stays. Said once, in the title: a file that a script rewrites
        // every minute must not raise a box each time it is caught half-written.
        if (m_strFollowProblem.isEmpty()) {
            // The clipboard's texts would send the user looking in the wrong place.
            QString reason = QString::fromStdString(outcome.reason);
            if (reason.isEmpty())
                reason = outcome.paste == kPasteOutOfMemory ? QStringLiteral("more cells than a table can hold")
                                                            : QStringLiteral("the cells could not be read");
            m_strFollowProblem = reason;
            SetTitleFile(QFileInfo(m_strShownFile).fileName());
        }
        return;
    }
    m_strFollowProblem.clear();
    m_table.Swap(*outcome.table);
    ApplyNumberRule();
    SetTitleFile(QFileInfo(m_strShownFile).fileName());
    emit CommandStateChanged();
    m_engine.BroadcastData(&m_table);
    Repaint();
}

void CTallyplotView::ForgetShownFile()
{
    m_pFollower->Stop();
    m_bReloading = false;
    m_strShownFile.clear();
    m_shownCells = {};
    m_strFollowProblem.clear();
}

void CTallyplotView::PasteDroppedText(const QString& text)
{
    if (text.size() > kMaxPasteChars) {
        ReportPasteError(kPasteOutOfMemory);
        return;
    }
    ImportTable(ImportText(text), {}, true);
}

bool CTallyplotView::ConfirmOverwrite()
{
    if (!m_table.IsValid() || m_prefs.WarnOnPaste != 1)
        return true;
    const int answer =
        ThePlatform().MessageBox(this, LoadText(kTextOverwrite), LoadText(kTextWarning), kMbYesNo, kMbIconExclamation);
    return answer == kIdYes;
}

void CTallyplotView::ImportTable(std::u16string&& text, const QString& path, bool ask)
{
    m_bReloading = false;
    const bool small = text.size() < kBackgroundLoadBytes;
    auto shared = std::make_shared<std::u16string>(std::move(text));
    CTableLoader::Job job = [shared, rule = m_table.GetNumberRule()](const std::atomic<bool>& cancel) {
        TableLoadOutcome outcome;
        outcome.table = std::make_unique<CDataTable>();
        outcome.table->SetNumberRule(rule);
        outcome.paste = outcome.table->PasteFromOwnedText(std::move(*shared), &cancel);
        return outcome;
    };
    CTableLoader::Done done = [this, path, ask](TableLoadOutcome outcome) {
        OnTableLoaded(std::move(outcome), path, ask);
    };
    if (small)
        LoadNow(job, done);
    else
        m_pLoader->Start(std::move(job), QStringLiteral("Pasting the cells\u2026"), std::move(done));
}

void CTallyplotView::LoadNow(const CTableLoader::Job& job, const CTableLoader::Done& done)
{
    m_pLoader->Cancel();   // the last load asked for wins, here as on the worker
    static const std::atomic<bool> kNever{false};
    done(job(kNever));
}

void CTallyplotView::OnTableLoaded(TableLoadOutcome outcome, const QString& path, bool ask)
{
    // Only a first reading asks: its selection is empty, a chosen one never is. It asks even
    // when the first sheet could not be read, since another may be.
    const bool firstReading = outcome.selection.sheet.empty() && outcome.selection.cells.empty();
    if (firstReading && outcome.sheetNames.size() > 1 && outcome.paste != kPasteCancelled &&
        outcome.read != InputRead::Cancelled && !ChooseSheet(outcome, path))
        return;
    if (outcome.read != InputRead::Ok) {
        const std::string shownPath = QDir::toNativeSeparators(path).toStdString();
        ThePlatform().MessageBox(this, FillText(kUnreadableTable, {shownPath, outcome.reason}),
                                 LoadText(kTextErrorCaption), kMbOk, kMbIconExclamation);
        return;
    }
    if (outcome.paste != kPasteOk) {
        if (outcome.paste == kPasteCancelled)
            return;
        // A table that could not be made takes the shown data with it; the screen keeps the
        // old graph until the next repaint.
        m_table.Clear();
        m_engine.BroadcastData(&m_table);
        ForgetShownFile();
        emit CommandStateChanged();
        ReportPasteError(outcome.paste);
        return;
    }
    if (ask && !ConfirmOverwrite())
        return;
    m_table.Swap(*outcome.table);
    ApplyNumberRule();   // the preference may have changed while the table was read
    ForgetShownFile();
    if (!path.isEmpty()) {
        m_strTableFolder = QFileInfo(path).absolutePath();
        m_strShownFile = QFileInfo(path).absoluteFilePath();
        m_shownCells = outcome.selection;
        m_pFollower->Follow(m_strShownFile);
    }
    SetTitleFile(path.isEmpty() ? QString() : QFileInfo(path).fileName());
    emit CommandStateChanged();
    m_engine.BroadcastData(&m_table);
    Repaint();
}

bool CTallyplotView::ChooseSheet(TableLoadOutcome& outcome, const QString& path)
{
    CSheetChooserDlg dlg(this, path.toStdString(), outcome.sheetNames, m_table.GetNumberRule());
    if (outcome.read == InputRead::Ok && outcome.paste == kPasteOk)
        dlg.SetFirstSheetTable(std::move(outcome.table));
    if (dlg.DoModal() != 1)
        return false;
    outcome.table = dlg.TakeTable();
    outcome.selection = dlg.Selection();
    outcome.read = InputRead::Ok;
    outcome.paste = kPasteOk;
    outcome.reason.clear();
    return outcome.table != nullptr;
}

void CTallyplotView::SetTitleFile(const QString& fileName)
{
    QString title = fileName.isEmpty() ? QStringLiteral("Tallyplot\u2122") : fileName;
    if (!fileName.isEmpty() && !m_strFollowProblem.isEmpty())
        title += QStringLiteral(" (not read again: %1; the last table read is shown)").arg(m_strFollowProblem);
    if (!fileName.isEmpty())
        title += QStringLiteral(" \u2014 Tallyplot");
    window()->setWindowTitle(title);
}

void CTallyplotView::ReportPasteError(int result)
{
    ThePlatform().MessageBox(this, PasteErrorMessage(result), LoadText(kTextErrorCaption), kMbOk, kMbIconExclamation);
}

void CTallyplotView::OnEraseData()
{
    m_pLoader->Cancel();
    m_table.Clear();
    m_engine.BroadcastData(&m_table);   // lets go of the cells the graphs still shared
    ForgetShownFile();
    SetTitleFile({});
    emit CommandStateChanged();
    Repaint();
}

int CTallyplotView::OnEraseMessage()
{
    m_pLoader->Cancel();
    m_table.Clear();
    m_engine.BroadcastData(&m_table);
    ForgetShownFile();
    SetTitleFile({});
    emit CommandStateChanged();
    return 1;
}

int CTallyplotView::OnSetGraphTypeMessage(int type)
{
    SetGraphType(type);
    return 1;
}

int CTallyplotView::OnTrayNotify(int mouseMessage)
{
    if (mouseMessage == kTrayLeftDoubleClick) {
        OnPaste();
        emit ActivateRequested();
    }
    return 1;
}

void CTallyplotView::OnFewerDigits()
{
    SettingsMirrors& mirrors = Mirrors();
    if ((mirrors.scalingFlags & kScaleNone) == 0 || mirrors.scaleDigits <= 4)
        return;
    m_prefs.ScaleDigits = mirrors.scaleDigits - 1;
    mirrors.scaleDigits = m_prefs.ScaleDigits;
    Repaint();
}

void CTallyplotView::OnMoreDigits()
{
    SettingsMirrors& mirrors = Mirrors();
    if ((mirrors.scalingFlags & kScaleNone) == 0 || mirrors.scaleDigits >= 20)
        return;
    m_prefs.ScaleDigits = mirrors.scaleDigits + 1;
    mirrors.scaleDigits = m_prefs.ScaleDigits;
    Repaint();
}

void CTallyplotView::OnBrowseData()
{
    OpenDialog<CDataBrowserDlg>(kUnguarded, [&](CDataBrowserDlg& dlg) {
        dlg.SetDataTable(&m_table);
        dlg.SetHeadings(m_engine.Headings());
        return dlg.DoModal();
    });
}

void CTallyplotView::OnGraphTypeDialog()
{
    OpenDialog<CGraphTypeDlg>(kUnguarded, [&](CGraphTypeDlg& dlg) {
        dlg.SetGraphType(m_nGraphType);
        const int result = dlg.DoModal();
        if (result == 1)
            SetGraphType(dlg.GetGraphType());
        return result;
    });
}

void CTallyplotView::OnProperties()
{
    CGraph* pGraph = m_engine.Lookup(m_nGraphType);
    if (pGraph == nullptr)
        return;
    const int result =
        GuardedLaunch(PropertiesErrorSection(m_nGraphType), [&] { return EditProperties(*pGraph, this); });
    // The dialog changed the record in place.
    if (result == 1)
        Repaint();
}

void CTallyplotView::OnGraphSize()
{
    OpenDialog<CGraphSizeDlg>(kTextSectionSize, [&](CGraphSizeDlg& dlg) {
        dlg.SetSize(m_prefs.Width, m_prefs.Height);
        const int result = dlg.DoModal();
        if (result == 1) {
            m_prefs.Width = dlg.GetWidth();
            m_prefs.Height = dlg.GetHeight();
        }
        return result;
    });
    // Accepted or not, the graphs take the size the preferences hold.
    m_engine.BroadcastImageSize(m_prefs.Width, m_prefs.Height);
    Repaint();
}

void CTallyplotView::OnGeneralPreferences()
{
    const int result = OpenDialog<CGeneralPrefsDlg>(kTextSectionPreferences, [&](CGeneralPrefsDlg& dlg) {
        dlg.SetPreferences(&m_prefs);
        return dlg.DoModal();
    });
    if (result != 1)
        return;
    Mirrors().fillType = m_prefs.FillType;
    ApplyNumberRule();
    if (m_prefs.LabelReading() != m_engine.GetLabelRule()) {
        m_engine.SetLabelRule(m_prefs.LabelReading());
        m_engine.BroadcastData(&m_table);
    }
    Repaint();
}

void CTallyplotView::ApplyNumberRule()
{
    const NumberRule rule = m_prefs.NumberReading();
    if (rule == m_table.GetNumberRule())
        return;
    // The cells held are read again, so that the graph shows them by the rule in force; the
    // graphs let go of them first, so that they are read again in place rather than copied.
    m_engine.BroadcastData(nullptr);
    m_table.SetNumberRule(rule);
    m_table.RereadNumbers();
    m_engine.BroadcastData(&m_table);
}

void CTallyplotView::OnScalingPreferences()
{
    const int result = OpenDialog<CScalingPrefsDlg>(kTextSectionScaling, [&](CScalingPrefsDlg& dlg) {
        dlg.SetValues(m_prefs.Scaling, m_prefs.ScaleDigits);
        const int result = dlg.DoModal();
        if (result == 1) {
            m_prefs.Scaling = dlg.Flags();
            m_prefs.ScaleDigits = dlg.Digits();
        }
        return result;
    });
    if (result != 1)
        return;
    Mirrors().scalingFlags = unsigned(m_prefs.Scaling);
    Mirrors().scaleDigits = m_prefs.ScaleDigits;
    Repaint();
}

void CTallyplotView::OnShortcuts() { m_pShortcuts->DoModal(); }

void CTallyplotView::OnContactInfo()
{
    OpenDialog<CContactDlg>(kUnguarded, [](CContactDlg& dlg) { return dlg.DoModal(); });
}

void CTallyplotView::OnColorUse()
{
    OpenDialog<CColorUseDlg>(kTextSectionColorOrder, [&](CColorUseDlg& dlg) {
        dlg.SetOrder(m_prefs.Colors);
        const int result = dlg.DoModal();
        if (result == 1) {
            m_prefs.Colors = dlg.GetOrder();
            SetColorOrderMirror(m_prefs.Colors);
        }
        return result;
    });
    // Cancelled or not, the next paint draws the graph afresh.
    m_bGraphStale = true;
}

void CTallyplotView::OnScreenBackground()
{
    OpenDialog<CBackgroundColorDlg>(kTextSectionColorOrder, [&](CBackgroundColorDlg& dlg) {
        dlg.SetColors(kPaletteSize, &m_prefs);
        const int result = dlg.DoModal();
        if (result == 1)
            m_prefs.ScreenBkg = PaletteColor(dlg.GetChosen());
        return result;
    });
}

void CTallyplotView::ReportError(const std::exception& error, int section)
{
    std::string message = error.what();
    if (message.size() > kMaxErrorMessage)
        message.resize(kMaxErrorMessage);
    const std::string text =
        FillText(LoadText(kTextErrorReport), {LoadText(section), std::to_string(section), message});
    ThePlatform().MessageBox(this, text, kAppCaption, kMbOk, kMbIconExclamation);
}
