/*
 * Builds an information-only dialog with a word-wrapped visit text, a centred selectable web
 * address, an "or" line, and a block of labels beside their values. The constructor only creates
 * and lays out empty labels. OnInitDialog fills their texts from the string table and sets the
 * address font, so the labels stay blank until DoModal runs it. The dialog is built with no help
 * topic, so it gets no Help button and ignores F1.
 */
#include "dialogs/ContactDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "resources/StringTable.h"

namespace {

enum : int {
    kTextVisit = 5209,
    kTextWebsite = 5210,
    kTextOr = 5211,
    kTextValues = 5212,
    kTextMailbox = 5213,
};

// Makes a child label that shows its text literally, never as rich text. A null name leaves the
// object name unset.
QLabel* Static(const char* name, QWidget* parent)
{
    auto* pLabel = new QLabel(parent);
    if (name != nullptr)
        pLabel->setObjectName(QString::fromLatin1(name));
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
}

}   // namespace

CContactDlg::CContactDlg(QWidget* pParent) : CDialog(155, kNoHelpTopic, pParent)
{
    setWindowTitle(QStringLiteral("Contact Information"));

    m_pVisit = Static("ctl1080", this);
    m_pVisit->setWordWrap(true);
    m_pVisit->setFixedWidth(DluX(171));
    m_pWebsite = Static("ctl1079", this);
    m_pWebsite->setAlignment(Qt::AlignCenter);
    m_pWebsite->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pOr = Static("ctl1081", this);
    m_pOr->setAlignment(Qt::AlignCenter);
    QLabel* pLabels = Static("contactLabels", this);
    pLabels->setText(QStringLiteral("Email:\nTel:\nFacsimile:\nMail:"));
    m_pValues = Static("ctl1082", this);
    m_pValues->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Both blocks start on the same line and keep the same line spacing, so each value stands
    // beside its label.
    for (QLabel* pBlock : {pLabels, m_pValues}) {
        // Top alignment with no margins keeps the first lines of both blocks level however tall
        // either block grows.
        pBlock->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pBlock->setContentsMargins(0, 0, 0, 0);
    }

    // Labels go in column 0 and values in column 1, which takes all the spare width.
    auto* pValues = new QGridLayout;
    pValues->setHorizontalSpacing(DluX(4));
    pValues->addWidget(pLabels, 0, 0);
    pValues->addWidget(m_pValues, 0, 1);
    pValues->setColumnStretch(1, 1);
    auto* pBody = new QVBoxLayout;
    pBody->addWidget(m_pVisit);
    pBody->addWidget(m_pWebsite);
    pBody->addWidget(m_pOr);
    pBody->addSpacing(DluY(3));
    pBody->addLayout(pValues);
    SetBody(pBody);
}

void CContactDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The web address in the axis titles' bold face, Tahoma 10 pt bold.
    QFont bold(QStringLiteral("Tahoma"), 10, QFont::Bold);
    m_pWebsite->setFont(bold);
    m_pWebsite->setText(QString::fromStdString(LoadText(kTextWebsite)));
    m_pVisit->setText(QString::fromStdString(LoadText(kTextVisit)));
    // The mailbox text is passed to FillText with the values text, so the values block is complete
    // only after this step.
    const std::string mailbox = LoadText(kTextMailbox);
    m_pOr->setText(QString::fromStdString(LoadText(kTextOr)));
    m_pValues->setText(QString::fromStdString(FillText(LoadText(kTextValues), {mailbox})));
}
