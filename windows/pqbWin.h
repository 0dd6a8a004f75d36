// pqbWin.h: the yes/no question box: a question line, "Ja" and "Nej".
#pragma once

#include "PelvarDialog.h"

class QLineEdit;
class TFlatButton;

class TpqbFrm : public TPelvarDialog {
    Q_OBJECT
public:
    explicit TpqbFrm(QWidget* owner = nullptr);

    QLineEdit* lbl = nullptr; // the question line, read-only
    TFlatButton* btnYes = nullptr;
    TFlatButton* btnNo = nullptr;

    void btnYesClick(QObject* sender);
    void btnNoClick(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
};
