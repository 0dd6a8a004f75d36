// optionsWin.h: the options dialog, where the players change the six rule settings.
#pragma once

#include "FlatButton.h"
#include "PelvarDialog.h"

#include <cstdint>

class QLabel;

// A flat button that carries a number: the N button holds the winning run's length.
class TTagButton : public TFlatButton {
public:
    using TFlatButton::TFlatButton;
    std::int32_t Tag = 0;
};

class ToptionsFrm : public TPelvarDialog {
    Q_OBJECT
public:
    // Opens showing the settings as they are now.
    explicit ToptionsFrm(QWidget* owner = nullptr);

    // The toggles' Down states and btnN's Tag are the working copy while the dialog is open.
    TFlatButton* btnFill = nullptr;
    TFlatButton* btnHor = nullptr;
    TFlatButton* btnVert = nullptr;
    TFlatButton* btnDP = nullptr;
    TFlatButton* btnDM = nullptr;
    TFlatButton* btnOK = nullptr;
    QLabel* Label1 = nullptr;
    TTagButton* btnN = nullptr;

    void FormCreate(QObject* sender);
    void ToggleBtn(QObject* sender);
    void btnNClick(QObject* sender);
    void btnOKClick(QObject* sender);
    // Stores the working copy into the settings, however the dialog closes.
    void FormClose(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void captionN();
};
