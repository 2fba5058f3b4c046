/*
 * Shows a workbook's sheets and a cells entry, with a preview of the chosen cells read as the
 * final table will be. Edits go into a CSheetChoice. ShowPreview reads through ReadPreview, which
 * caches one table together with the selection it came from, so an unchanged choice is never read
 * twice. On success OnOK leaves that table in m_pTable for TakeTable, and a caller that has
 * already read the first sheet can seed the cache with SetFirstSheetTable.
 */
#include "dialogs/SheetChooserDlg.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "data/TableHeadings.h"
#include "data/WorkbookFile.h"
#include "dialogs/DataTableModel.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace {

constexpr int kDialogId = 160;
constexpr const char* kCaption = "Choose Sheet";
constexpr const char* kIntro = "The workbook %s has several sheets. Choose the one to draw:";
constexpr const char* kCellsHint = "For example A1:D20; leave it empty for all of the sheet's cells.";
constexpr const char* kUnreadable = "The cells could not be read: %s.";

bool SameSelection(const WorkbookSelection& a, const WorkbookSelection& b)
{
    return a.sheet == b.sheet && a.cells == b.cells;
}

}   // namespace

CSheetChooserDlg::CSheetChooserDlg(QWidget* pParent, std::string path, std::vector<std::string> sheetNames,
                                   NumberRule rule)
    : CDialog(kDialogId, kNoHelpTopic, pParent), m_strPath(std::move(path)), m_choice(std::move(sheetNames)),
      m_rule(rule)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* pIntro = new QLabel(this);
    pIntro->setObjectName(QStringLiteral("ctl1040"));
    pIntro->setText(QString::fromStdString(
        FillText(kIntro, {QFileInfo(QString::fromStdString(m_strPath)).fileName().toStdString()})));
    pIntro->setWordWrap(true);

    m_pSheets = new QListWidget(this);
    m_pSheets->setObjectName(QStringLiteral("ctl1001"));
    for (const std::string& name : m_choice.SheetNames())
        m_pSheets->addItem(QString::fromStdString(name));
    // Set before the handlers are connected, so choosing the first row here starts no reading.
    m_pSheets->setCurrentRow(0);
    QLabel* pSheetLabel = AddLabel("&Sheet:", m_pSheets);

    m_pCells = AddEdit(1002, 60);
    QLabel* pCellsLabel = AddLabel("&Cells:", m_pCells);
    auto* pHint = new QLabel(QString::fromUtf8(kCellsHint), this);

    m_pModel = new CDataTableModel(this);
    m_pList = NewCellTableView(m_pModel, this);
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    m_pNote = new QLabel(this);
    m_pNote->setObjectName(QStringLiteral("ctl1066"));

    auto* pChoice = new QGridLayout;
    pChoice->addWidget(pSheetLabel, 0, 0, Qt::AlignTop);
    pChoice->addWidget(m_pSheets, 0, 1);
    pChoice->addWidget(pCellsLabel, 1, 0);
    pChoice->addWidget(m_pCells, 1, 1);
    pChoice->addWidget(pHint, 2, 1);
    pChoice->setColumnStretch(1, 1);
    // About six rows of text, leaving the rest of the height to the preview.
    m_pSheets->setMaximumHeight(fontMetrics().height() * 6 + 8);
    auto* pTop = new QHBoxLayout;
    pTop->addLayout(pChoice, 1);
    auto* pBody = new QVBoxLayout;
    pBody->addWidget(pIntro);
    pBody->addLayout(pTop);
    pBody->addWidget(m_pList, 1);
    pBody->addWidget(m_pNote);
    SetBody(pBody);
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    SetTabOrder({m_pSheets, m_pCells, m_pList});

    connect(m_pSheets, &QListWidget::currentRowChanged, this, [this](int row) {
        m_choice.SetSheet(row);
        ShowPreview();
    });
    // ShowChoice runs only on a passing check, so a sheet named in the range moves the list to it.
    // ShowPreview runs either way and itself skips a range that does not parse.
    connect(m_pCells, &QLineEdit::editingFinished, this, [this] {
        m_choice.SetCells(m_pCells->text().toStdString());
        if (m_choice.Check().empty())
            ShowChoice();
        ShowPreview();
    });
}

// Marks the first sheet's used range as read, so the first ShowPreview shows this table instead of
// reading the file. A null table, or a workbook with no sheets, is ignored.
void CSheetChooserDlg::SetFirstSheetTable(std::unique_ptr<CDataTable> table)
{
    if (table == nullptr || m_choice.SheetNames().empty())
        return;
    m_pTable = std::move(table);
    m_shown = {m_choice.SheetNames().front(), {}};
    m_bShownRead = true;
    m_strProblem.clear();
}

void CSheetChooserDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    resize(std::max(width(), 420), std::max(height(), 360));
    ShowPreview();
    m_pSheets->setFocus();
}

bool CSheetChooserDlg::ReadPreview()
{
    const WorkbookSelection wanted = m_choice.Selection();
    // The same selection is not read again, even when its last reading failed. The cached result
    // is returned, with m_strProblem still holding the reason.
    if (m_bShownRead && SameSelection(wanted, m_shown))
        return m_pTable != nullptr;
    m_pModel->SetTable(nullptr);   // lets go of the table before it is replaced
    m_pTable.reset();
    m_shown = wanted;
    m_bShownRead = true;
    m_strProblem.clear();
    auto table = std::make_unique<CDataTable>();
    table->SetNumberRule(m_rule);
    const TableFileLoad load = LoadTableFile(m_strPath, std::nullopt, wanted, *table);
    if (load.read != InputRead::Ok) {
        m_strProblem = load.reason;
        return false;
    }
    if (load.paste != kPasteOk) {
        m_strProblem = load.paste == kPasteOutOfMemory ? "more cells than a table can hold" : "there are no cells";
        return false;
    }
    m_pTable = std::move(table);
    return true;
}

void CSheetChooserDlg::ShowPreview()
{
    // A range still being typed wrongly keeps the last preview; OK says what is wrong.
    if (!m_choice.CellsReadable())
        return;
    ReadPreview();
    // Without cells the model would show its guide to pasting, which is no answer here.
    m_pList->setVisible(m_pTable != nullptr);
    if (m_pTable != nullptr) {
        m_pModel->SetTable(m_pTable.get(), DetectHeadings(*m_pTable));
        // The Row column as wide as its last number needs, the room left to the cells.
        const QString last = QString::number(std::max(m_pTable->GetRowCount(), 100));
        m_pList->horizontalHeader()->resizeSection(0, m_pList->fontMetrics().horizontalAdvance(last) + 16);
        m_pNote->setText(
            QStringLiteral("%1R x %2C").arg(m_pTable->GetRowCount()).arg(std::max(1, m_pTable->GetColumnCount())));
    } else {
        m_pModel->SetTable(nullptr);
        m_pNote->setText(QString::fromStdString(FillText(kUnreadable, {m_strProblem})));
    }
}

void CSheetChooserDlg::ShowChoice()
{
    // Keeps currentRowChanged from firing the row handler while the list follows the checked
    // sheet; callers read the preview themselves.
    const QSignalBlocker quiet(m_pSheets);
    m_pSheets->setCurrentRow(m_choice.Sheet());
    m_pCells->setText(QString::fromStdString(m_choice.Cells()));
}

QString CSheetChooserDlg::PreviewNote() const { return m_pNote->text(); }

bool CSheetChooserDlg::OnOK()
{
    // Reads both controls afresh, because editingFinished may not have fired for text still in the
    // entry.
    m_choice.SetSheet(m_pSheets->currentRow());
    m_choice.SetCells(m_pCells->text().toStdString());
    const std::string problem = m_choice.Check();
    if (problem.empty())
        ShowChoice();
    // OK closes only when the range checks and its cells read, which leaves m_pTable holding them
    // for TakeTable.
    if (problem.empty() && ReadPreview())
        return true;
    // A failed check comes first; otherwise the message gives the reading's reason.
    const std::string message = problem.empty() ? FillText(kUnreadable, {m_strProblem}) : problem;
    ThePlatform().MessageBox(this, message, kCaption, kMbOk, kMbIconExclamation);
    ShowPreview();
    m_pCells->setFocus(Qt::OtherFocusReason);
    m_pCells->selectAll();
    return false;
}
