#pragma once
// The base of the seven graph-properties dialogs: a dialog whose caption comes from the
// string table (caption number 0 keeps the template's caption).
#include <string>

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
    // A title entry's text as the entry shows it: a pasted line break, TAB or other control
    // character is a space there, and the graph's fonts would draw it as a box.
    static std::string ShownText(const QLineEdit* pEdit);

private:
    int m_nCaptionId;
};
