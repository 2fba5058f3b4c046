#pragma once
// The base of every modal dialog of the program. A dialog is made for one command, run
// with DoModal (1 accepted, 2 cancelled or closed) and thrown away. Below its controls sits
// one button row: OK, Cancel and, when the dialog has a help topic, Help (which opens the
// topic and keeps the dialog open). Enter accepts through OK and Escape cancels.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;

// A dialog without a Help button.
inline constexpr int kNoHelpTopic = -1;

class CDialog : public QDialog {
public:
    // dialogId is the template's number (the dialog's objectName is "dlg<number>");
    // helpTopic a HelpTopic or kNoHelpTopic. Calls the creation hook first.
    CDialog(int dialogId, int helpTopic, QWidget* pParent);

    int DialogId() const { return m_nDialogId; }
    int HelpTopic() const { return m_nHelpTopic; }
    QDialogButtonBox* ButtonRow() const { return m_pButtons; }

    // Initialises the dialog (OnInitDialog), then runs it modally: 1 or 2. Unless
    // OnInitDialog chose a control, the focus starts on the first control that Tab reaches;
    // the button row comes last in the tab order.
    virtual int DoModal();

    // Called with the dialog's number at the start of every dialog's construction; what it
    // throws is what the construction throws. Tests use it to make a creation fail.
    using CreationHook = std::function<void(int dialogId)>;
    static void SetCreationHook(CreationHook hook);

    // OK goes through OnOK, which may refuse; Cancel, Escape and the window's close give 2.
    void accept() override;

protected:
    // Runs once, just before the dialog is shown.
    virtual void OnInitDialog() {}
    // Reads and checks the controls and writes the results; false keeps the dialog open.
    virtual bool OnOK() { return true; }
    virtual void OnHelp();
    // F1 inside a dialog with a help topic opens it, as its Help button does.
    void keyPressEvent(QKeyEvent* event) override;

    // Puts the controls' layout above the button row; call once, at the end of construction.
    void SetBody(QLayout* pBody);

    // Template units to pixels of the dialog's font, for minimum widths of entries.
    int DluX(int dlu) const;
    int DluY(int dlu) const;

    // Controls of the dialog, named "ctl<id>" after their number in the template. Texts are
    // UTF-8 with '&' before the mnemonic.
    QRadioButton* AddRadio(int id, const char* text);
    QCheckBox* AddCheck(int id, const char* text);
    // A check box that shows one bit of the dialog's flag word: ShowFlags and ReadFlags
    // cover every box made so, so each bit is named once.
    QCheckBox* AddFlagCheck(int id, const char* text, uint32_t bit);
    // Checks each flag box whose bit is set in flags, and clears the others.
    void ShowFlags(uint32_t flags);
    // The bits of the checked flag boxes.
    uint32_t ReadFlags() const;
    // A drop-down list at least widthDlu template units wide.
    QComboBox* AddCombo(int id, int widthDlu);
    // A single-line entry at least widthDlu template units wide.
    QLineEdit* AddEdit(int id, int widthDlu);
    // A label; its mnemonic moves the focus to pBuddy.
    QLabel* AddLabel(const char* text, QWidget* pBuddy = nullptr);
    // An exclusive group; a button's value is its position in the list. Tab stops at the
    // chosen button only (the first while none is chosen); the arrows move within the group.
    QButtonGroup* AddRadioGroup(std::initializer_list<QRadioButton*> buttons);
    // The chosen button's position, or -1 when none is chosen.
    static int RadioValue(const QButtonGroup* pGroup);
    // Chooses the button at value; a value outside the group chooses none.
    static void SetRadioValue(QButtonGroup* pGroup, int value);
    // A row holding pWidget indentDlu template units in from the left, stretching after it.
    QHBoxLayout* IndentedRow(QWidget* pWidget, int indentDlu) const;
    // A range pair is stored smaller first: swapped when the first typed is greater,
    // otherwise as typed.
    static void StoreRange(double first, double second, double& min, double& max);
    // The order Tab follows, as the template lists the controls; the buttons row comes last.
    void SetTabOrder(std::initializer_list<QWidget*> controls);
    // Breaks text at spaces into lines that fit width pixels of the dialog's font.
    QString WrapText(const QString& text, int width) const;

    // Number entries. A number is shown in its shortest exact form with '.', whatever the
    // locale. Reading refuses text that is not a number: a message names the entry, the
    // entry takes the focus with its text selected, and the result is empty.
    static void ShowNumber(QLineEdit* pEdit, double value);
    std::optional<double> ReadNumber(QLineEdit* pEdit, const std::string& entryName);

private:
    // Puts the button row after the last control in the tab order and, when no control has
    // the focus yet, gives it to the first that Tab reaches.
    void FocusFirstControl();

    struct FlagBox {
        QCheckBox* pCheck;
        uint32_t bit;
    };

    int m_nDialogId;
    int m_nHelpTopic;
    QDialogButtonBox* m_pButtons = nullptr;
    std::vector<FlagBox> m_flagBoxes;
};
