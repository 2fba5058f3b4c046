#pragma once
// The base of the seven graph-properties dialogs: a dialog whose caption comes from the
// string table (caption number 0 keeps the template's caption).
#include "dialogs/Dialog.h"

class CGraphOptions;

class CPropertiesDialog : public CDialog {
public:
    CPropertiesDialog(int dialogId, QWidget* pParent, int captionId, int helpTopic);

    int CaptionId() const { return m_nCaptionId; }

protected:
    // Sets the caption; the dialogs' own initialisation follows it.
    void OnInitDialog() override;

    // The three titles shared by all graph types, shown in their entries (nullptr: the
    // dialog has no such entry) and stored back through the record's setters, which write
    // them to the store at once.
    static void ShowTitles(QLineEdit* pTitle, QLineEdit* pXLabel, QLineEdit* pYLabel);
    static void StoreTitles(CGraphOptions& record, QLineEdit* pTitle, QLineEdit* pXLabel, QLineEdit* pYLabel);

private:
    int m_nCaptionId;
};
