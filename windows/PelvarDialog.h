// PelvarDialog.h: what the game's dialogs share: the black look, the fixed frame, the modal result.
#pragma once

#include "Events.h"
#include "ModalResult.h"

#include <QDialog>
#include <QPointer>

#include <utility>

class QLineEdit;

class TPelvarDialog : public QDialog {
    Q_OBJECT
public:
    // A fixed client area of `clientSize` pixels, owned by `owner` (which may be null).
    TPelvarDialog(QWidget* owner, QSize clientSize);

    // Non-zero ends the dialog with that result once the running handler has returned.
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult value);

    // Centred on the screen, runs until a result is set; the title bar's close gives Cancel.
    TModalResult ShowModal();
    int exec() override;

    // Every ending, whatever the result, runs this before the dialog hides.
    TNotifyEvent OnClose;

public slots:
    void done(int result) override;
    // Only the title bar closes a dialog without a button; Qt's reject() is what Escape calls.
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // A borderless single-line edit on black in 21-pixel Tahoma, as the prompt dialogs use.
    QLineEdit* CreateTextLine(int left, int top, int width, int height, const QString& text = {});
    // The read-only line across the top that shows a prompt or a question, named "lbl".
    QLineEdit* CreatePromptLine();

private:
    void centreOnScreen();

    TModalResult m_modalResult = mrNone;
};

// Owns a dialog for one showing and destroys it when the scope ends, however it ends.
// The pointer is guarded: should the owner destroy the dialog first, nothing is deleted twice.
template <class Dialog>
class ScopedDialog {
public:
    template <class... Args>
    explicit ScopedDialog(Args&&... args)
        : m_dialog(new Dialog(std::forward<Args>(args)...))
    {
    }
    ~ScopedDialog() { delete m_dialog.data(); }
    ScopedDialog(const ScopedDialog&) = delete;
    ScopedDialog& operator=(const ScopedDialog&) = delete;

    Dialog* get() const { return m_dialog.data(); }
    Dialog* operator->() const { return m_dialog.data(); }
    explicit operator bool() const { return !m_dialog.isNull(); }

private:
    QPointer<Dialog> m_dialog;
};
