#pragma once
// The program's single view: owns the data table, the seven graph objects and the
// preferences; paints the graph through the core Canvas (rendering only when the graph is
// stale, otherwise showing the kept copy of the image), carries out pending clipboard
// copies and saves at paint time, and runs the commands.
#include <QWidget>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/FileFollower.h"
#include "app/TableLoader.h"
#include "base/Geometry.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "graphs/PlotEngine.h"
#include "settings/Preferences.h"

class CPointInfoDlg;
class CShortcutsDlg;
class IProfileStore;

// The tray icon's mouse notifications, as the view's tray handler receives them.
enum TrayNotification : int {
    kTrayLeftButtonDown = 513,
    kTrayLeftDoubleClick = 515,
    kTrayRightButtonUp = 517,
    kTrayMiddleButtonUp = 520,
};

class CTallyplotView : public QWidget {
    Q_OBJECT
public:
    CTallyplotView(IProfileStore& store, QWidget* parent = nullptr);
    ~CTallyplotView() override;

    // Finishes start-up once the main window exists.
    void OnInitialUpdate();
    void SetGraphType(int type);
    int GetGraphType() const { return m_nGraphType; }

    CDataTable& GetDataTable() { return m_table; }
    Preferences& GetPreferences() { return m_prefs; }
    // Writes the preferences and every graph type's options into the store now, as the
    // view's end does (for a session that is about to end).
    void SaveSettings();
    CPlotEngine& GetPlotEngine() { return m_engine; }

    // Commands.
    void OnSendToClipboard();
    void OnSaveAsBitmap();
    void OnPaste();
    // Open Table: a table file chosen in a file dialog, read as OpenTableFile does.
    void OnOpenTable();
    // A .csv, .tsv or .txt file into the table through the paste path (the overwrite
    // question, the paste errors, the repaint); the file name goes into the window title.
    // A file that cannot be read or is no table is reported with its path. A large file is
    // read on a worker (TableLoader), the shown table staying until the new one is complete.
    void OpenTableFile(const QString& path);
    // Follow File: while on, the opened table file is read again whenever it changes (the
    // graph's type and options kept); a paste or erase ends it, opening another file moves it.
    void OnFollowFile();
    void SetFollowing(bool follow);
    bool IsFollowing() const { return m_pFollower->IsFollowing(); }
    // A file's table is shown, so there is a file to follow.
    bool CanFollow() const { return !m_strShownFile.isEmpty(); }
    // The followed file could not be read again: why, until a read succeeds; else empty.
    QString FollowProblem() const { return m_strFollowProblem; }
    CFileFollower& Follower() { return *m_pFollower; }
    // Text dropped on the window, pasted as clipboard text would be.
    void PasteDroppedText(const QString& text);
    // The loads of large tables away from the interface thread.
    CTableLoader& TableLoader() { return *m_pLoader; }
    void OnBrowseData();
    void OnGraphTypeDialog();
    void OnProperties();
    void OnGraphSize();
    void OnGeneralPreferences();
    void OnScalingPreferences();
    void OnFewerDigits();
    void OnMoreDigits();
    void OnShortcuts();
    void OnContactInfo();
    void OnEraseData();
    void OnColorUse();
    void OnScreenBackground();

    // Update rules.
    bool HasData() const { return m_table.IsValid(); }
    bool CanPaste();

    // Messages from outside the program and from the tray icon; each returns its result.
    int OnSetGraphTypeMessage(int type);
    int OnEraseMessage();
    int OnTrayNotify(int mouseMessage);

    void ReportPasteError(int result);
    // The one report for a failure while a dialog is made; section is a text number.
    void ReportError(const std::exception& error, int section);
    // The launcher of every guarded dialog command: runs part of a command (a callable
    // returning a dialog result) with its failures reported under section; a failure
    // counts as Cancel (2).
    template <typename Run>
    int GuardedLaunch(int section, Run&& run)
    {
        try {
            return run();
        } catch (const std::exception& error) {
            ReportError(error, section);
            return 2;
        }
    }
    // Makes a dialog through GuardedLaunch: nullptr when its creation failed (reported).
    template <typename Dialog, typename... Args>
    std::unique_ptr<Dialog> CreateGuarded(int section, Args&&... args)
    {
        std::unique_ptr<Dialog> pDialog;
        GuardedLaunch(section, [&] {
            pDialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
            return 1;
        });
        return pDialog;
    }
    // The section of a dialog whose creation is not guarded: a failure goes on up.
    static constexpr int kUnguarded = 0;
    // How the commands open a dialog: made with the view as parent (through CreateGuarded
    // unless section is kUnguarded) and handed to run, which sets it up, runs it and takes
    // its results, returning DoModal's. A dialog that could not be made gives 2.
    template <typename Dialog, typename Run>
    int OpenDialog(int section, Run&& run)
    {
        if (section == kUnguarded) {
            Dialog dialog(this);
            return run(dialog);
        }
        std::unique_ptr<Dialog> pDialog = CreateGuarded<Dialog>(section, this);
        return pDialog != nullptr ? run(*pDialog) : 2;
    }

    // The colour count of the display as last painted: 2, 4, 16 or 256, or -1 when deeper.
    static int DisplayColorCount() { return s_nDisplayColors; }
    // Where the graph image lies in the view, as the last render reported it.
    Rect GetGraphRect() const { return m_rcGraph; }
    CPointInfoDlg& PointInfo() { return *m_pPointInfo; }
    // How the canvas lies on the widget's device pixels: each canvas pixel is a square block
    // of `multiple` device pixels, the whole multiple nearest the device pixel ratio, so that
    // lines keep one width and 1-bit text stays sharp; the canvas is as large as whole blocks
    // allow and centred in the device pixels, the margin left less than one block.
    struct CanvasFit {
        int multiple = 1;
        int width = 1;   // canvas pixels
        int height = 1;
        int offsetX = 0;   // device pixels
        int offsetY = 0;
    };
    static int PixelMultiple(double ratio);
    static CanvasFit FitCanvas(int deviceWidth, int deviceHeight, double ratio);
    // The canvas pixel under a point of the widget (logical coordinates), floored in canvas
    // pixels, at the widget's device pixel ratio or a given one; and back, the top-left corner
    // of the pixel in the widget.
    Point CanvasPointAt(QPointF pos) const;
    Point CanvasPointAt(QPointF pos, double ratio) const;
    QPoint WidgetPointOf(Point canvasPoint) const;
    QPoint WidgetPointOf(Point canvasPoint, double ratio) const;
    // A click on the view at a canvas pixel: on a scatter graph with data, shows the data
    // coordinates of the point in the popup.
    void OnLButtonDown(Point point);

    // How many times the graph has been rendered; a repaint of an unchanged graph shows the
    // kept copy instead.
    int RenderCount() const { return m_nRenderCount; }
    bool IsGraphStale() const { return m_bGraphStale; }

signals:
    // After each graph-type switch.
    void GraphTypeChanged(int type);
    // Something that the commands' enable rules read has changed.
    void CommandStateChanged();
    // The main window should come to the front.
    void ActivateRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class ExportMode { Copy, Save };

    void Repaint();
    void PaintScreen();
    CanvasFit CurrentFit(double ratio) const;
    void PaintSplash();
    // After a resize: true when the kept image still serves, moved to where the graph now stands.
    bool MoveCachedImage();
    void ExportPending(const Rect& rcImage);
    void ExportImage(const Rect& rcImage, ExportMode mode);
    // Reads the table's numbers again when the Numbers preference no longer matches them.
    void ApplyNumberRule();
    // The overwrite question, when data is shown and WarnOnPaste asks for it: true to go on.
    bool ConfirmOverwrite();
    // Imports text that is already in the import's form, on a worker when it is large; the
    // table comes from path ("" for none) and, with ask, the overwrite question comes first.
    void ImportTable(std::u16string&& text, const QString& path, bool ask);
    // Runs a small load at once on this thread.
    void LoadNow(const CTableLoader::Job& job, const CTableLoader::Done& done);
    // A load's end: its errors reported, or its table shown.
    void OnTableLoaded(TableLoadOutcome outcome, const QString& path, bool ask);
    // "name — Tallyplot" while a file's table is shown, else the program's own title; a
    // followed file that could not be read again says so there.
    void SetTitleFile(const QString& fileName);
    // Builds the job that reads the table file at path, and runs it at once when small.
    void LoadTableFile(const QString& path, const WorkbookSelection& selection, CTableLoader::Done done);
    // A workbook of several sheets: the user chooses the sheet and cells to draw, which replace
    // the first sheet's (or its failure) in outcome. False when they cancel.
    bool ChooseSheet(TableLoadOutcome& outcome, const QString& path);
    // The followed file has changed: read it again, unless the user is busy with a dialog or
    // a load of their own (then a moment later).
    void ReloadFollowedFile();
    void OnFollowedFileLoaded(TableLoadOutcome outcome);
    // The table shown no longer comes from a file (a paste, an erase).
    void ForgetShownFile();
    // Message boxes that the paint would raise are shown once the paint has ended.
    void PostMessageBox(std::string text, std::string caption);

    CPlotEngine m_engine;
    CShortcutsDlg* m_pShortcuts = nullptr;   // child windows, deleted with the view
    CPointInfoDlg* m_pPointInfo = nullptr;
    CTableLoader* m_pLoader = nullptr;
    CFileFollower* m_pFollower = nullptr;
    QString m_strShownFile;           // the file whose table is shown; empty after a paste or erase
    WorkbookSelection m_shownCells;   // which of the shown workbook's cells, read again when followed
    QString m_strFollowProblem;       // why the followed file could not be read again
    bool m_bReloading = false;        // the running load reads the followed file again
    bool m_bReloadQueued = false;
    CDataTable m_table;
    Rect m_rcGraph;
    Preferences m_prefs;
    int m_nGraphType = 0;
    bool m_bCopyPending = false;
    bool m_bSavePending = false;
    bool m_bSavePng = false;   // the pending save writes PNG
    std::string m_strImageFile;
    QString m_strTableFolder;   // where the open dialog starts: the last table's folder
    bool m_bGraphStale = true;
    std::optional<Canvas> m_cache;
    Rect m_rcCached;
    Rect m_rcCachedTarget;   // the target the kept image was drawn in
    // Where the painters last drew the image; the kept image may have moved since, and the
    // painters' geometry with it, so taps are moved back by the difference.
    Rect m_rcRendered;
    bool m_bCacheMovable = false;   // the graph drew only inside its image, and all of it showed

    Canvas m_screen{1, 1};
    Rect m_rcTarget;
    int m_nRenderCount = 0;

    static int s_nDisplayColors;
};
