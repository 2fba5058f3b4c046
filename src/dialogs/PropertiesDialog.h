#pragma once
// The base of the seven graph-properties dialogs: a dialog whose caption comes from the
// string table (caption number 0 keeps the template's caption), editing one graph's options
// record in place.
#include <string>

#include "dialogs/Dialog.h"

class CGraphOptions;

class CPropertiesDialog : public CDialog {
public:
    CPropertiesDialog(int dialogId, QWidget* pParent, int captionId, int helpTopic);

    int CaptionId() const { return m_nCaptionId; }
    // Without a record nothing is shown and the result is 2.
    int DoModal() override;

protected:
    // Sets the caption; the dialogs' own initialisation follows it.
    void OnInitDialog() override;

    // The record edited in place on OK; not owned. The dialogs' SetOptions hand it here.
    void SetRecord(CGraphOptions* pRecord) { m_pRecord = pRecord; }
    // The entries of the three titles shared by all graph types (nullptr: the dialog has no
    // such entry); call once, in the constructor.
    void SetTitleEntries(QLineEdit* pTitle, QLineEdit* pXLabel, QLineEdit* pYLabel);
    // The titles shown in their entries, and stored back through the record's setters,
    // which write them to the store at once.
    void ShowTitles();
    void StoreTitles();
    // A title entry's text as the entry shows it: a pasted line break, TAB or other control
    // character is a space there, and the graph's fonts would draw it as a box.
    static std::string ShownText(const QLineEdit* pEdit);

private:
    int m_nCaptionId;
    CGraphOptions* m_pRecord = nullptr;
    QLineEdit* m_pTitle = nullptr;
    QLineEdit* m_pXLabel = nullptr;
    QLineEdit* m_pYLabel = nullptr;
};
