/*
 * Holds what the graph-properties dialogs share: the caption from the string table, the edited
 * record, and the entries of the title, X label and Y label. ShowTitles reads the titles from
 * CGraphOptions' static getters, while StoreTitles writes them through the record, so SetRecord
 * must come before OK.
 */
#include "dialogs/PropertiesDialog.h"

#include <QLineEdit>

#include "resources/StringTable.h"
#include "settings/GraphOptions.h"

CPropertiesDialog::CPropertiesDialog(int dialogId, QWidget* pParent, int captionId, int helpTopic)
    : CDialog(dialogId, helpTopic, pParent), m_nCaptionId(captionId)
{}

int CPropertiesDialog::DoModal() { return m_pRecord == nullptr ? 2 : CDialog::DoModal(); }

void CPropertiesDialog::OnInitDialog()
{
    // The base runs first, so the caption set here replaces the template's.
    CDialog::OnInitDialog();
    if (m_nCaptionId != 0)
        setWindowTitle(QString::fromStdString(LoadText(m_nCaptionId)));
}

void CPropertiesDialog::SetTitleEntries(QLineEdit* pTitle, QLineEdit* pXLabel, QLineEdit* pYLabel)
{
    m_pTitle = pTitle;
    m_pXLabel = pXLabel;
    m_pYLabel = pYLabel;
}

void CPropertiesDialog::ShowTitles()
{
    // A missing entry is skipped, which lets a dialog with only a title entry, such as Pie, use
    // these.
    if (m_pTitle != nullptr)
        m_pTitle->setText(QString::fromStdString(CGraphOptions::Title()));
    if (m_pXLabel != nullptr)
        m_pXLabel->setText(QString::fromStdString(CGraphOptions::XaxisLabel()));
    if (m_pYLabel != nullptr)
        m_pYLabel->setText(QString::fromStdString(CGraphOptions::YaxisLabel()));
}

void CPropertiesDialog::StoreTitles()
{
    // The record is non-null here because DoModal refuses to open without one.
    if (m_pTitle != nullptr)
        m_pRecord->SetTitle(ShownText(m_pTitle));
    if (m_pXLabel != nullptr)
        m_pRecord->SetXaxisLabel(ShownText(m_pXLabel));
    if (m_pYLabel != nullptr)
        m_pRecord->SetYaxisLabel(ShownText(m_pYLabel));
}

std::string CPropertiesDialog::ShownText(const QLineEdit* pEdit)
{
    // The characters a line entry draws as spaces.
    QString text = pEdit->text();
    // For example, a pasted "A", TAB, "B" is stored as "A B"; the result is UTF-8.
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter)
            c = QLatin1Char(' ');
    return text.toStdString();
}
