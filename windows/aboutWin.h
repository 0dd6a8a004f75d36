// aboutWin.h: the about box: the program's name, the maker's notice and web address.
#pragma once

#include "PelvarDialog.h"

class QLabel;
class TFlatButton;
class THyperlink;

class TaboutFrm : public TPelvarDialog {
    Q_OBJECT
public:
    explicit TaboutFrm(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    THyperlink* Hyperlink1 = nullptr;
    TFlatButton* btnOK = nullptr;

    void btnOKClick(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
};
