// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes: the custom one with caller-given buttons and "Don't ask me again", and the
// plain ones with the texts, titles, icons and buttons of their commands. All are parented to a window,
// which centres them over itself.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QStringList>

class QCheckBox;

namespace quor::ui {

inline const QString kApplicationTitle = QStringLiteral("Tolv-Quor");

enum class MessageIcon { Exclamation, Information, Critical, Question };

// The captions of a buttons code: 1 Ok|Cancel, 2 Abort|Retry|Ignore, 3 Yes|No|Cancel, 4 Yes|No,
// 5 Retry|Cancel, anything else Ok.
QStringList ButtonCaptions(int buttons_code);

class CustomMessageBox : public QDialog {
  Q_OBJECT

 public:
  // One button per caption, in a row, in the captions' tab order; an empty title shows the program's.
  CustomMessageBox(QWidget* parent, const QString& prompt, const QStringList& captions, const QString& title,
                   MessageIcon icon);

  // The number of the pressed button counted from 1; 0 when the box was closed any other way.
  int Result() const { return result_; }
  bool DontAskAgain() const;

 private:
  void Press(int number);

  int result_ = 0;
  QCheckBox* dont_ask_ = nullptr;
};

// Shows the custom box modally and answers its result (frmMsgBox's Msg and MsgCstm).
int Msg(QWidget* parent, const QString& prompt, int buttons_code, const QString& title, MessageIcon icon);
int MsgCstm(QWidget* parent, const QString& prompt, const QStringList& captions, const QString& title,
            MessageIcon icon);

// A plain box, shown modally over `parent`; answers the pressed button.
QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text, const QString& title,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The exclamation warning titled "Warning".
void ShowWarning(QWidget* parent, const QString& text);

}  // namespace quor::ui
