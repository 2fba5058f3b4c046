#pragma once
// Acts on a modal dialog while the command that opened it waits in DoModal.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <type_traits>

#include <gtest/gtest.h>

// Runs open() (a command that shows a modal dialog); once the dialog is up, act(dialog) runs
// inside its event loop. A dialog that act leaves open is cancelled, so a failing check
// cannot hang the test. Returns whether a dialog was shown.
inline bool WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& act)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr)
            return;
        shown = true;
        act(*pDialog);
        if (pDialog->isVisible())
            pDialog->reject();
    });
    open();
    QCoreApplication::processEvents();
    return shown;
}

// A control of the dialog by its number ("ctl1011"); fails the test when missing.
template <typename Control>
Control& Ctl(QDialog& dialog, int id)
{
    auto* pControl = dialog.findChild<Control*>(QStringLiteral("ctl%1").arg(id));
    if (pControl == nullptr) {
        ADD_FAILURE() << "no control " << id << " of the expected kind";
        // Carry on with a stand-in; the test has already failed.
        using StandIn = std::conditional_t<std::is_abstract_v<Control>, QCheckBox, Control>;
        static StandIn s_standIn;
        return s_standIn;
    }
    return *pControl;
}

// Clicks a check box or radio button on its box, as the user would (a box's cell may be
// wider than the box and its text).
inline void ClickBox(QAbstractButton& button)
{
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(4, button.height() / 2));
}

inline QPushButton& DialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* pBox = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QPushButton* pButton = pBox != nullptr ? pBox->button(which) : nullptr;
    if (pButton == nullptr) {
        ADD_FAILURE() << "no such button";
        static QPushButton s_dummy;
        return s_dummy;
    }
    return *pButton;
}
inline void PressOk(QDialog& dialog) { DialogButton(dialog, QDialogButtonBox::Ok).click(); }
inline void PressCancel(QDialog& dialog) { DialogButton(dialog, QDialogButtonBox::Cancel).click(); }
inline void PressHelp(QDialog& dialog) { DialogButton(dialog, QDialogButtonBox::Help).click(); }
