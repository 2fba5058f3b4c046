#pragma once
// "Tallyplot Keyboard Shortcuts" (template 151): the keys that no menu item shows. It only
// shows information.
#include "dialogs/Dialog.h"

class CShortcutsDlg : public CDialog {
public:
    // The texts of its statics, in order.
    static const char* const kIntroText;
    static const char* const kGraphTypeKeys;
    static const char* const kDigitKeys;
    static const char* const kClipboardKeys;
    static const char* const kHelpKeys;

    explicit CShortcutsDlg(QWidget* pParent);
};
