// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/message_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quor::ui {

namespace {

// Maps the program's icon kinds onto Qt's standard message-box pixmaps. Question, and any value
// outside the four named cases, falls through to the question pixmap.
QStyle::StandardPixmap IconPixmap(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Exclamation:
      return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Information:
      return QStyle::SP_MessageBoxInformation;
    case MessageIcon::Critical:
      return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Question:
      break;
  }
  return QStyle::SP_MessageBoxQuestion;
}

}  // namespace

// The list order is the button numbering of the custom box, so a result indexes these captions
// from 1. For example, code 3 makes Yes 1, No 2 and Cancel 3. Zero, negative or unlisted codes all
// give the single Ok.
QStringList ButtonCaptions(int buttons_code) {
  switch (buttons_code) {
    case 1:
      return {"Ok", "Cancel"};
    case 2:
      return {"Abort", "Retry", "Ignore"};
    case 3:
      return {"Yes", "No", "Cancel"};
    case 4:
      return {"Yes", "No"};
    case 5:
      return {"Retry", "Cancel"};
    default:
      return {"Ok"};
  }
}

CustomMessageBox::CustomMessageBox(QWidget* parent, const QString& prompt, const QStringList& captions,
                                   const QString& title, MessageIcon icon)
    : QDialog(parent) {
  setWindowTitle(title.isEmpty() ? kApplicationTitle : title);
  auto* icon_label = new QLabel;
  // The pixmap is drawn at the style's own message-box icon size, so it matches the size of the
  // icons in the standard boxes.
  const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_label->setPixmap(style()->standardIcon(IconPixmap(icon), nullptr, this).pixmap(extent, extent));
  icon_label->setAlignment(Qt::AlignTop);
  auto* message = new QLabel(prompt);
  message->setObjectName("lblMsg");
  message->setWordWrap(true);
  auto* top = new QHBoxLayout;
  top->addWidget(icon_label);
  top->addWidget(message, 1);

  dont_ask_ = new QCheckBox(tr("Don't ask me again"));
  dont_ask_->setObjectName("chkDontAsk");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // The tab chain starts at the check box and then runs through the buttons in caption order.
  QWidget* previous = dont_ask_;
  for (int number = 1; number <= captions.size(); ++number) {
    auto* button = new QPushButton(captions.at(number - 1));
    button->setObjectName(QStringLiteral("btnAction%1").arg(number));
    // Only the first button is auto-default, so Enter presses it unless another button has focus.
    button->setAutoDefault(number == 1);
    // The lambda captures the 1-based number, which Press stores as the result. For example,
    // Cancel under code 1 yields 2.
    connect(button, &QPushButton::clicked, this, [this, number] { Press(number); });
    buttons->addWidget(button);
    setTabOrder(previous, button);
    previous = button;
  }
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(dont_ask_);
  layout->addLayout(buttons);
  // Every icon except Question sounds the beep as the box is built, before it is shown.
  if (icon != MessageIcon::Question) QApplication::beep();
}

bool CustomMessageBox::DontAskAgain() const { return dont_ask_->isChecked(); }

// Accepting ends exec(). A box closed with Escape or the close box never reaches this method, so
// result_ keeps its initial 0.
void CustomMessageBox::Press(int number) {
  result_ = number;
  accept();
}

int MsgCstm(QWidget* parent, const QString& prompt, const QStringList& captions, const QString& title,
            MessageIcon icon) {
  // The box lives on the stack. exec() blocks until it closes, and the result is read before the
  // box is destroyed; the check box state is not passed back by this path.
  CustomMessageBox box(parent, prompt, captions, title, icon);
  box.exec();
  return box.Result();
}

// This is MsgCstm with the captions of a buttons code, so the answer is a 1-based index into
// ButtonCaptions(buttons_code), or 0.
int Msg(QWidget* parent, const QString& prompt, int buttons_code, const QString& title, MessageIcon icon) {
  return MsgCstm(parent, prompt, ButtonCaptions(buttons_code), title, icon);
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text, const QString& title,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  // QMessageBox::exec() answers the pressed standard button as an int, which the cast turns back
  // into the enum.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowWarning(QWidget* parent, const QString& text) {
  // The buttons default to the lone Ok of ShowMessage.
  ShowMessage(parent, text, QStringLiteral("Warning"), QMessageBox::Warning);
}

}  // namespace quor::ui
