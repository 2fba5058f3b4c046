#include "dialogs/PropertiesDialog.h"

#include <QLineEdit>

#include "resources/StringTable.h"
#include "settings/GraphOptions.h"

CPropertiesDialog::CPropertiesDialog(int dialogId, QWidget* pParent, int captionId, int helpTopic)
    : CDialog(dialogId, helpTopic, pParent), m_nCaptionId(captionId)
{
}

void CPropertiesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nCaptionId != 0)
        setWindowTitle(QString::fromStdString(LoadText(m_nCaptionId)));
}

void CPropertiesDialog::ShowTitles(QLineEdit* pTitle, QLineEdit* pXLabel, QLineEdit* pYLabel)
{
    if (pTitle != nullptr)
        pTitle->setText(QString::fromStdString(CGraphOptions::Title()));
    if (pXLabel != nullptr)
        pXLabel->setText(QString::fromStdString(CGraphOptions::XaxisLabel()));
    if (pYLabel != nullptr)
        pYLabel->setText(QString::fromStdString(CGraphOptions::YaxisLabel()));
}

void CPropertiesDialog::StoreTitles(CGraphOptions& record, QLineEdit* pTitle, QLineEdit* pXLabel, QLineEdit* pYLabel)
{
    if (pTitle != nullptr)
        record.SetTitle(ShownText(pTitle));
    if (pXLabel != nullptr)
        record.SetXaxisLabel(ShownText(pXLabel));
    if (pYLabel != nullptr)
        record.SetYaxisLabel(ShownText(pYLabel));
}

std::string CPropertiesDialog::ShownText(const QLineEdit* pEdit)
{
    // The characters a line entry draws as spaces.
    QString text = pEdit->text();
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter)
            c = QLatin1Char(' ');
    return text.toStdString();
}
