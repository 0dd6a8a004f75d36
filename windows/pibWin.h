// pibWin.h: the name prompt: a prompt line, a name field and "OK".
#pragma once

#include "PelvarDialog.h"

class QLineEdit;
class TFlatButton;

class TpibFrm : public TPelvarDialog {
    Q_OBJECT
public:
    // `offered` is in the name field from the start. Put in later, a screen reader would hear
    // it arrive, as if typed, on top of reading the field with it.
    explicit TpibFrm(QWidget* owner = nullptr, const QString& offered = {});

    QLineEdit* edit = nullptr; // the name field
    QLineEdit* lbl = nullptr;  // the prompt line, read-only
    TFlatButton* btn = nullptr;

    void btnClick(QObject* sender);
    void editKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_selectOnFocus = false;
};
