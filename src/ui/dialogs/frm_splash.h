#pragma once
// `frmSplash`: the picture, the name and the version, shown while the program
// starts. It carries no language text: it is up before the language is read.

#include <QWidget>

class QLabel;

namespace pixtrove::ui {

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);

  QLabel* Picture1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* Label2 = nullptr;
};

}  // namespace pixtrove::ui
